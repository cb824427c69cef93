// Reading case table lines: fields, quoted texts with escapes, numbers in the C locale.

#include "CaseTable.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace quorvex::cases {
namespace {

// ReadCase checks this count before it indexes fields 0 to 6: operation, input, precision,
// decimals, decimal separator, thousands separator, expected result.
constexpr std::size_t kFieldCount = 7;

// Created on the first call and kept until the process ends. Passing it to strtod_l and strtold_l
// keeps the decimal point a dot, whatever setlocale has chosen.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// The views point into the caller's line, so they are valid only as long as its text. Empty fields
// are kept, also after a trailing tab, so that the field count shows a missing or surplus tab.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// Undoes the quoting of one field; `what` names the field in the error. A tab inside a text must
// be written as \t, since the line is split at raw tabs before this runs.
std::string Unquote(std::string_view field, const char* what) {
    // The length is tested first because a lone double quote is both front and back, and size() -
    // 2 would then wrap around.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        throw MalformedLine(std::string(what) + " is not a text in double quotes");
    const std::string_view inner = field.substr(1, field.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '"')
            throw MalformedLine(std::string(what) + " has an unescaped double quote");
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == inner.size())
            throw MalformedLine(std::string(what) + " ends in a lone backslash");
        switch (inner[i]) {
        case '"':
            text += '"';
            break;
        case '\\':
            text += '\\';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'n':
            text += '\n';
            break;
        case 'x': {
            // A digit past the end counts as -1, so a cut-off \x4 is refused without reading
            // beyond the text.
            const int high = i + 1 < inner.size() ? test::HexDigitValue(inner[i + 1]) : -1;
            const int low = i + 2 < inner.size() ? test::HexDigitValue(inner[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw MalformedLine(std::string(what) + " has \\x without two hex digits");
            // Gives one raw byte: \x41 is 4 * 16 + 1 = 65, the letter A. A character beyond ASCII
            // needs one escape for each of its UTF-8 bytes.
            text += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            throw MalformedLine(std::string(what) + " has an unknown escape \\" + inner[i]);
        }
    }
    return text;
}

// The copy supplies the terminating null that strtod_l needs. The whole field must be consumed, so
// "1,5" is refused at the comma; an empty field needs its own test, because there the end pointer
// matches too. Overflow is no error: 1e999 reads as infinity.
double ReadDouble(std::string_view field) {
    const std::string text(field);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, CLocale());
    if (text.empty() || end != text.c_str() + text.size())
        throw MalformedLine("input '" + text + "' is not a number");
    return value;
}

// Converts straight to long double, because the result is compared bit for bit and a detour
// through double would round it.
long double ReadLongDouble(std::string_view field) {
    const std::string text(field);
    char* end = nullptr;
    const long double value = strtold_l(text.c_str(), &end, CLocale());
    if (text.empty() || end != text.c_str() + text.size())
        throw MalformedLine("expected '" + text + "' is neither fails nor a number");
    return value;
}

// An integer with an optional sign; values beyond int saturate, since the operations clamp.
int ReadInteger(std::string_view field, const char* what) {
    std::string_view digits = field;
    const bool negative = !digits.empty() && digits.front() == '-';
    // The sign is removed by hand because from_chars does not accept a plus.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    long long magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // from_chars itself accepts a minus, so without the second test "--5" would pass as a number.
    if (digits.empty() || digits.front() == '-' || result.ptr != digits.data() + digits.size())
        throw MalformedLine(std::string(what) + " '" + std::string(field) + "' is not an integer");
    // On overflow from_chars leaves the magnitude at 0, so its error code must be tested too.
    // "-2147483648" also lands here, as its magnitude is above INT_MAX, and correctly gives
    // INT_MIN.
    if (result.ec == std::errc::result_out_of_range || magnitude > INT_MAX)
        return negative ? INT_MIN : INT_MAX;
    return negative ? static_cast<int>(-magnitude) : static_cast<int>(magnitude);
}

void RequireNone(std::string_view field, const char* what) {
    if (field != "-")
        throw MalformedLine(std::string(what) + " must be '-' for this operation");
}

// Exactly one UTF-8 encoded character.
std::string ReadSeparator(std::string_view field, const char* what) {
    const auto lead = static_cast<unsigned char>(field.empty() ? 0 : field.front());
    // The lead byte fixes the length; 0 marks a byte that cannot start a character, and also an
    // empty field. A no-break space, C2 A0, gets length 2, and A0 & C0 = 80 confirms its second
    // byte.
    std::size_t length = 0;
    if (lead >= 0x01 && lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead < 0xE0)
        length = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xF0 && lead < 0xF5)
        length = 4;
    bool valid = length != 0 && field.size() == length;
    for (std::size_t i = 1; valid && i < length; ++i)
        valid = (static_cast<unsigned char>(field[i]) & 0xC0) == 0x80;
    if (!valid)
        throw MalformedLine(std::string(what) + " is not exactly one character");
    return std::string(field);
}

Operation ReadOperation(std::string_view field) {
    if (field == "fixed")
        return Operation::Fixed;
    if (field == "number")
        return Operation::Number;
    if (field == "general")
        return Operation::General;
    if (field == "parse")
        return Operation::Parse;
    throw MalformedLine("unknown operation '" + std::string(field) + "'");
}

} // namespace

// A line of blanks alone is not skipped; ReadCase refuses it for its field count.
bool IsSkipped(std::string_view line) {
    return line.empty() || line.front() == '#';
}

// The texts are copied into the case, so it may outlive the line. Both separators are required for
// every operation.
NumberCase ReadCase(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != kFieldCount)
        throw MalformedLine("has " + std::to_string(fields.size()) + " fields instead of " +
                            std::to_string(kFieldCount));
    NumberCase c;
    c.op = ReadOperation(fields[0]);
    c.inputField = fields[1];
    c.expectedField = fields[6];
    c.decimalSeparator = ReadSeparator(fields[4], "decimal separator");
    c.thousandsSeparator = ReadSeparator(fields[5], "thousands separator");

    if (c.op == Operation::Parse) {
        c.text = Unquote(fields[1], "input");
        RequireNone(fields[2], "precision");
        RequireNone(fields[3], "decimals");
        // The bare word is tested first; anything else must read as a number.
        if (fields[6] == "fails")
            c.expectFailure = true;
        else
            c.expectedNumber = ReadLongDouble(fields[6]);
        return c;
    }

    c.value = ReadDouble(fields[1]);
    if (c.op == Operation::General) {
        RequireNone(fields[2], "precision");
        RequireNone(fields[3], "decimals");
    } else {
        c.precision = ReadInteger(fields[2], "precision");
        c.decimals = ReadInteger(fields[3], "decimals");
    }
    c.expectedText = Unquote(fields[6], "expected");
    return c;
}

std::string NumberText(long double value) {
    char shortest[64];
    char hex[64];
    const auto shortestEnd = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    // signbit also catches negative zero, which a comparison with 0 would miss. The hexadecimal
    // form is made from the positive value because to_chars writes no 0x, and the minus has to
    // stand before that prefix.
    const bool negative = std::signbit(value);
    const auto hexEnd =
        std::to_chars(hex, hex + sizeof hex, negative ? -value : value, std::chars_format::hex).ptr;
    return std::string(shortest, shortestEnd) + " (" + (negative ? "-0x" : "0x") +
           std::string(hex, hexEnd) + ")";
}

} // namespace quorvex::cases

// Fuzz target for FormatFixed, FormatNumber and FormatGeneral. Input: a double (8 bytes), a
// precision (4 bytes, any int), decimals (1 byte, taken modulo 19) and a byte choosing the
// separators (modulo 4); missing bytes count as 0.
//
// For a finite value each formatter must return without throwing, write no "INF" or "NAN", and
// write a text that ParseNumber reads back to the value within half a unit of the last digit
// shown. Further: FormatNumber is FormatFixed with thousands separators; the precision is
// clamped to 2..18; the exponent form appears exactly when the shown value needs it; a value
// shown as zero carries no sign.

#include "FuzzSupport.h"
#include "NumberText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using quorvex::fuzz::Fail;

// `%.17g` prints enough digits to give back the exact double, so a failure can be repeated from
// the message alone. A text too long for the buffer is cut, not overrun.
std::string Describe(const char* formatter, double value, int precision, int decimals,
                     const std::string& text) {
    char line[200];
    std::snprintf(line, sizeof line, "%s(%.17g, %d, %d) wrote \"%s\"", formatter, value, precision,
                  decimals, text.c_str());
    return line;
}

// The separator must not be empty: `find` would then match at 0 for ever while `erase` removes
// nothing. Each pair from PairFor meets this.
std::string Without(std::string text, const std::string& separator) {
    for (std::size_t at; (at = text.find(separator)) != std::string::npos;)
        text.erase(at, separator.size());
    return text;
}

// Half a unit of the last digit shown, for the cut at `decimals` or `precision` digits, plus
// the rounding to 18 significant digits that comes first.
long double ShownTolerance(double value, int precision, int decimals) {
    // A negative `decimals` means there is no cut at decimals, as in CheckGeneral. For 1234.5 with
    // precision 6 and 2 decimals, `byDecimals` is 0.005 and `byPrecision` 0.0061725, so the
    // larger, 0.0061725, counts. `byPrecision` scales with the value itself, so it is at least
    // half a unit of the last significant digit.
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double byDecimals = decimals < 0 ? 0 : 0.5L * std::pow(10.0L, -decimals);
    const long double byPrecision = 0.5L * magnitude * std::pow(10.0L, 1 - precision);
    return std::max(byDecimals, byPrecision) * (1 + 1e-12L) + magnitude * 1e-17L;
}

// Reads with the separators last given to SetSeparators, so they must still be those the text was
// written with. No return is needed after the catch, since Fail does not return.
long double ParseBack(const std::string& text, const std::string& what, std::string_view input) {
    try {
        return quorvex::ParseNumber(text);
    } catch (const quorvex::ConversionError&) {
        Fail(what + ", which ParseNumber rejects", input);
    }
}

void CheckCommon(const std::string& text, long double back, double value, long double tolerance,
                 const std::string& what, std::string_view input) {
    if (text.find("INF") != std::string::npos || text.find("NAN") != std::string::npos)
        Fail(what + ": INF or NAN for a finite value", input);
    // Written as a negated `<=` so that a NaN in `back` fails too.
    if (!(std::fabs(back - value) <= tolerance))
        Fail(what + ": reads back outside the shown precision", input);
    // "-0.00" reads back as negative zero, which is not below 0, and so fails here.
    if (text.starts_with("-") && !(back < 0))
        Fail(what + ": a sign on a value shown as zero or positive", input);
    // Zero is left out because a small negative value may round to it and rightly lose its sign:
    // -0.001 with 2 decimals reads back as 0.
    if (back != 0 && std::signbit(back) != std::signbit(value))
        Fail(what + ": wrong sign", input);
}

void CheckFixed(double value, int precision, int decimals, const quorvex::fuzz::SeparatorPair& sep,
                std::string_view input) {
    const int p = std::clamp(precision, 2, 18);
    const std::string text = quorvex::FormatFixed(value, precision, decimals);
    const std::string what = Describe("FormatFixed", value, precision, decimals, text);
    if (text != quorvex::FormatFixed(value, p, decimals))
        Fail(what + ": differs from the text with the clamped precision", input);
    const long double back = ParseBack(text, what, input);
    CheckCommon(text, back, value, ShownTolerance(value, p, decimals), what, input);

    const bool exponentForm = text.find('E') != std::string::npos;
    // The limit is tested on the value read back, since rounding can carry it over: 99.7 with
    // precision 2 becomes 100, which reaches 10^2 and needs the exponent form although 99.7 does
    // not.
    if (exponentForm != (std::fabs(back) >= std::pow(10.0L, p)))
        Fail(what + ": exponent form does not match the size of the shown value", input);
    if (!exponentForm) {
        const std::size_t at = text.find(sep.decimal);
        // Counts the bytes after the separator, whose own length may be more than one byte.
        // "12.50" gives 5 - 2 - 1 = 2. A bare separator at the end would also count as 0 decimals,
        // hence the extra test for `decimals == 0`.
        const std::size_t shownDecimals =
            at == std::string::npos ? 0 : text.size() - at - std::strlen(sep.decimal);
        if (shownDecimals != static_cast<std::size_t>(decimals) ||
            (decimals == 0 && at != std::string::npos))
            Fail(what + ": not exactly the given number of decimals", input);
    }

    const std::string grouped = quorvex::FormatNumber(value, precision, decimals);
    const std::string groupedWhat = Describe("FormatNumber", value, precision, decimals, grouped);
    if (Without(grouped, sep.thousands) != text)
        Fail(groupedWhat + ": not FormatFixed's text with thousands separators", input);
    if (!exponentForm) {
        // Groups of three integer digits, the leftmost of one to three.
        const std::size_t end = std::min(grouped.find(sep.decimal), grouped.size());
        const std::size_t begin = grouped.starts_with("-") ? 1 : 0;
        std::size_t digitsSinceSeparator = 0;
        bool sawSeparator = false;
        const std::size_t separatorSize = std::strlen(sep.thousands);
        for (std::size_t i = begin; i < end; ++i) {
            if (grouped.compare(i, separatorSize, sep.thousands) == 0) {
                // Runs at each separator and judges the group before it: the first may have one to
                // three digits, later ones exactly three. In "1,234,567" the counts are 1 and 3
                // here, and the last 3 is judged after the loop.
                if ((sawSeparator && digitsSinceSeparator != 3) || digitsSinceSeparator == 0 ||
                    digitsSinceSeparator > 3)
                    Fail(groupedWhat + ": wrong digit grouping", input);
                sawSeparator = true;
                digitsSinceSeparator = 0;
                // Steps over the rest of a separator of several bytes; the loop's own increment
                // takes the last one.
                i += separatorSize - 1;
            } else {
                ++digitsSinceSeparator;
            }
        }
        if (digitsSinceSeparator != 3 && sawSeparator)
            Fail(groupedWhat + ": wrong digit grouping", input);
        if (!sawSeparator && digitsSinceSeparator > 3)
            Fail(groupedWhat + ": no digit grouping", input);
    }
}

// The 15 and 0 given to Describe only fill the report; FormatGeneral takes the value alone. The
// tolerance allows for 15 significant digits and, through -1, no cut at decimals.
void CheckGeneral(double value, const quorvex::fuzz::SeparatorPair& sep, std::string_view input) {
    const std::string text = quorvex::FormatGeneral(value);
    const std::string what = Describe("FormatGeneral", value, 15, 0, text);
    const long double back = ParseBack(text, what, input);
    CheckCommon(text, back, value, ShownTolerance(value, 15, -1), what, input);

    const bool exponentForm = text.find('E') != std::string::npos;
    const long double magnitude = std::fabs(back);
    // Zero is below 1e-4 but must be written plainly, so it is excluded first.
    if (exponentForm != (back != 0 && (magnitude >= 1e15L || magnitude < 1e-4L)))
        Fail(what + ": exponent form does not match the size of the shown value", input);
    const std::string mantissa = text.substr(0, text.find('E'));
    if (text.find('+') != std::string::npos || text.find(sep.thousands) != std::string::npos)
        Fail(what + ": a plus sign or a thousands separator", input);
    // Only a mantissa with a decimal separator is judged, because the zeros of "100" are part of
    // the number, and those of an exponent such as "1E20" are cut off before.
    if (mantissa.find(sep.decimal) != std::string::npos &&
        (mantissa.ends_with("0") || mantissa.ends_with(sep.decimal)))
        Fail(what + ": trailing zeros after the decimal separator", input);
}

// Moves `data` and `size` past what it took, so the order of the calls fixes the input's layout.
// An input of 10 bytes fills the double and two bytes of the precision; the later values are 0.
// Copying by memcpy allows any alignment.
template <typename T> T Take(const std::uint8_t*& data, std::size_t& size) {
    std::uint8_t bytes[sizeof(T)] = {};
    const std::size_t n = std::min(size, sizeof(T));
    std::memcpy(bytes, data, n);
    data += n;
    size -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made before Take moves `data`, so that a report shows the whole input.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const double value = Take<double>(data, size);
    const int precision = Take<std::int32_t>(data, size);
    const int decimals = Take<std::uint8_t>(data, size) % 19;
    const auto sep = quorvex::fuzz::PairFor(Take<std::uint8_t>(data, size));
    // The separators are shared state that outlasts a run, so they are set for each input before
    // anything is formatted or parsed.
    quorvex::SetSeparators(sep.decimal, sep.thousands);

    if (!std::isfinite(value)) {
        // NaN is tested first, so its sign bit does not matter: "NAN" is expected without a sign.
        // The checks further down need a finite value, hence the early return.
        const std::string expected = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
        if (quorvex::FormatFixed(value, precision, decimals) != expected ||
            quorvex::FormatNumber(value, precision, decimals) != expected ||
            quorvex::FormatGeneral(value) != expected)
            Fail("a non-finite value not written " + expected, input);
        return 0;
    }
    CheckFixed(value, precision, decimals, sep, input);
    CheckGeneral(value, sep, input);
    return 0;
}

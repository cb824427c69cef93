// Fuzz target for ParseNumber. Input: one byte choosing the separators, then the text.
//
// A hand-written recogniser of the number grammar decides whether the text must be accepted and
// splits it into sign, digits and exponent; strtold_l in the C locale, on a copy rebuilt with a
// point and without blanks, gives a second reading of the value. ParseNumber must accept exactly
// the texts of the grammar whose value is finite, agree with the second reading, and never give
// an infinity or a NaN.

#include "FuzzSupport.h"
#include "NumberText.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace {

using quorvex::fuzz::Fail;

struct Grammar {
    bool negative = false;
    std::string digits; // the digits before and after the separator, as one integer m
    long fraction = 0;  // digits after the separator
    long exponent = 0;  // with its sign
};

// The grammar: blanks, sign, digits, separator and digits, exponent, blanks, end.
std::optional<Grammar> Recognise(std::string_view text, std::string_view separator) {
    Grammar g;
    std::size_t i = 0;
    auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        g.negative = text[i++] == '-';
    bool tookSomething = false;
    while (isDigit(i)) {
        g.digits += text[i++];
        tookSomething = true;
    }
    if (text.substr(i).starts_with(separator)) {
        i += separator.size();
        tookSomething = true;
        while (isDigit(i)) {
            g.digits += text[i++];
            ++g.fraction;
        }
    }
    if (!tookSomething)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        long value = 0;
        while (value < 500 && isDigit(i))
            value = value * 10 + (text[i++] - '0');
        g.exponent = negativeExponent ? -value : value;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    return g;
}

// m * 10^(power) read by the C library, magnitude only; errno tells about overflow.
long double ReadScaled(const std::string& digits, long power) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy = "0" + digits + "e" + std::to_string(power);
    errno = 0;
    return strtold_l(copy.c_str(), nullptr, c);
}

enum class Range { Finite, TooLarge, Borderline };

// Classifies m * 10^power against the largest finite extended number, reading the value 10^40
// times smaller so that the reading itself stays finite; a relative margin of 1e-15 around the
// limit is left undecided, since the last bits there are not fixed.
Range Classify(const std::string& digits, long power) {
    constexpr long double kScale = 1e40L;
    const long double scaled = ReadScaled(digits, power - 40);
    const long double limit = LDBL_MAX / kScale;
    if (!std::isfinite(scaled) || scaled > limit * (1 + 1e-15L))
        return Range::TooLarge;
    if (scaled < limit * (1 - 1e-15L))
        return Range::Finite;
    return Range::Borderline;
}

void CheckOne(std::string_view text, unsigned separators, std::string_view input) {
    const auto pair = quorvex::fuzz::PairFor(separators);
    quorvex::SetSeparators(pair.decimal, pair.thousands);

    const std::optional<Grammar> g = Recognise(text, pair.decimal);
    std::optional<long double> parsed;
    try {
        parsed = quorvex::ParseNumber(text);
    } catch (const quorvex::ConversionError&) {
    }

    if (!g) {
        if (parsed)
            Fail("accepted a text outside the grammar", input);
        return;
    }
    // Significant digits of m alone decide the "digits already too large" rule.
    const std::size_t firstNonZero = g->digits.find_first_not_of('0');
    const std::string m = firstNonZero == std::string::npos ? "" : g->digits.substr(firstNonZero);
    const Range mRange = m.empty() ? Range::Finite : Classify(m, 0);
    const Range valueRange = m.empty() ? Range::Finite : Classify(m, g->exponent - g->fraction);
    const bool mustFail = mRange == Range::TooLarge || valueRange == Range::TooLarge;
    const bool mustAccept = mRange == Range::Finite && valueRange == Range::Finite;

    if (mustFail && parsed)
        Fail("accepted a value beyond the extended range", input);
    if (mustAccept && !parsed)
        Fail("rejected a text of the grammar", input);
    if (!parsed)
        return;

    const long double value = *parsed;
    if (!std::isfinite(value))
        Fail("gave an infinity or a NaN", input);
    if (std::signbit(value) != g->negative)
        Fail("wrong sign", input);

    const long double expected = m.empty() ? 0.0L : ReadScaled(m, g->exponent - g->fraction);
    const long double difference = std::fabs(std::fabs(value) - expected);
    // Both readings may differ in the last bits; below the normal range only in absolute terms.
    const long double tolerance = std::fmax(expected * 1e-15L, 4 * LDBL_TRUE_MIN);
    if (!(difference <= tolerance)) {
        char both[160];
        std::snprintf(both, sizeof both, "value %.21Lg, second reading %.21Lg", std::fabs(value),
                      expected);
        Fail(std::string("disagrees with the second reading: ") + both, input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned separators = 0;
    const std::string_view text = quorvex::fuzz::TakeSeparatorChoice(data, size, separators);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckOne(text, separators, input);
    return 0;
}

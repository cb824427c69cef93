// ParseNumber: field text -> extended number.
//
// The grammar is read by hand, byte by byte, against the process-wide decimal separator, so the
// C library's locale never takes part. The digits form one integer m and the value is
// m x 10^(exponent - fraction digits), rounded once to the nearest extended number:
//   - fast path, m < 2^64 and a power of ten up to 10^27: both operands are exact in the
//     extended format, so one multiplication or division rounds correctly;
//   - otherwise the digits go, without any decimal point, to strtold_l in the C locale, which
//     rounds correctly, after an exact check against the largest extended number.

#include "ExtendedRange.h"
#include "NumberText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace quorvex {
namespace {

// 10^0 .. 10^27: 5^27 < 2^64, so each is exact in the 64-bit significand.
constexpr long double kExactPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr long long kLargestExactPower = 27;

// Below 10^-4960 a value is under half the smallest subnormal extended number (about
// 3.6 x 10^-4951) and reads as zero.
constexpr long long kZeroBelowDigitPosition = -4960;

// Each exponent digit is taken only while the exponent read so far is below this.
constexpr int kExponentDigitLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Fail(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid number");
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Accumulates the significant digits of m: in a 64-bit integer while it fits, and as text
// for the slow path.
struct TMantissa {
    std::uint64_t value = 0;
    bool fits = true;
    const char* firstSignificant = nullptr; // into the text, or null while only zeros came

    void Take(const char* begin, const char* end) {
        for (const char* p = begin; p != end; ++p) {
            const unsigned digit = static_cast<unsigned>(*p - '0');
            if (firstSignificant == nullptr) {
                if (digit == 0)
                    continue;
                firstSignificant = p;
            }
            if (fits && (__builtin_mul_overflow(value, 10u, &value) ||
                         __builtin_add_overflow(value, digit, &value)))
                fits = false;
        }
    }
};

// The significant digits of m, without the decimal separator between its two runs.
std::string SignificantDigits(const char* first, const char* integerEnd, const char* fractionBegin,
                              const char* fractionEnd) {
    std::string digits;
    if (first < integerEnd) {
        digits.assign(first, integerEnd);
        digits.append(fractionBegin, fractionEnd);
    } else {
        digits.assign(first, fractionEnd);
    }
    return digits;
}

} // namespace

long double ParseNumber(std::string_view text) {
    const std::string& separator = DecimalSeparator();
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const integerBegin = p;
    while (p != end && IsDigit(*p))
        ++p;
    const char* const integerEnd = p;
    const char* fractionBegin = p;
    bool tookSeparator = false;
    if (!separator.empty() && static_cast<std::size_t>(end - p) >= separator.size() &&
        std::memcmp(p, separator.data(), separator.size()) == 0) {
        tookSeparator = true;
        p += separator.size();
        fractionBegin = p;
        while (p != end && IsDigit(*p))
            ++p;
    }
    const char* const fractionEnd = tookSeparator ? p : integerEnd;
    if (integerBegin == integerEnd && !tookSeparator)
        Fail(text);

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        while (p != end && IsDigit(*p) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (p != end && *p == ' ')
        ++p;
    if (p != end)
        Fail(text);

    TMantissa m;
    m.Take(integerBegin, integerEnd);
    m.Take(fractionBegin, fractionEnd);
    const long long exponent10 = exponent - static_cast<long long>(fractionEnd - fractionBegin);
    const long double zero = negative ? -0.0L : 0.0L;
    if (m.firstSignificant == nullptr)
        return zero;

    if (m.fits && exponent10 >= -kLargestExactPower && exponent10 <= kLargestExactPower) {
        const long double magnitude =
            exponent10 >= 0 ? static_cast<long double>(m.value) * kExactPowersOfTen[exponent10]
                            : static_cast<long double>(m.value) / kExactPowersOfTen[-exponent10];
        return negative ? -magnitude : magnitude;
    }

    const std::string digits =
        SignificantDigits(m.firstSignificant, integerEnd, fractionBegin, fractionEnd);
    if (detail::ExceedsExtendedMax(digits, 0) || detail::ExceedsExtendedMax(digits, exponent10))
        Fail(text);
    if (static_cast<long long>(digits.size()) + exponent10 < kZeroBelowDigitPosition)
        return zero;

    // Digits and an exponent without a decimal point read the same in every locale; the C
    // locale is passed all the same.
    const std::string plain = digits + 'e' + std::to_string(exponent10);
    const long double magnitude = strtold_l(plain.c_str(), nullptr, CLocale());
    return negative ? -magnitude : magnitude;
}

} // namespace quorvex

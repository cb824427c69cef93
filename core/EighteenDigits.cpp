// The 18 significant decimal digits of a double's exact binary value, rounded half to even.
//
// Field values (about 0.0001 up to 2^53) take an exact integer path: the double is M x 2^e, so
// M x 10^k / 2^-e, with k chosen to leave 18 integer digits, is worked out in 128-bit integers
// and the remainder of the shift decides the rounding. Every other magnitude goes to
// std::to_chars with a precision, which is exact and locale-free but slower.

#include "DecimalForm.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace quorvex::detail {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1023;
// The exact path covers 2^-14 <= magnitude < 2^53: then k <= 22, so M x 10^k < 2^127, and the
// shift stays below 128 bits.
constexpr int kLowestBinaryPower = -14;
constexpr int kHighestBinaryPower = 52;

constexpr std::uint64_t kLowest18Digits = 100'000'000'000'000'000;   // 10^17
constexpr std::uint64_t kBeyond18Digits = 1'000'000'000'000'000'000; // 10^18

constexpr Uint128 PowerOfTen(int power) {
    Uint128 result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

// 10^0 .. 10^22
constexpr Uint128 kPowersOfTen[] = {
    PowerOfTen(0),  PowerOfTen(1),  PowerOfTen(2),  PowerOfTen(3),  PowerOfTen(4),  PowerOfTen(5),
    PowerOfTen(6),  PowerOfTen(7),  PowerOfTen(8),  PowerOfTen(9),  PowerOfTen(10), PowerOfTen(11),
    PowerOfTen(12), PowerOfTen(13), PowerOfTen(14), PowerOfTen(15), PowerOfTen(16), PowerOfTen(17),
    PowerOfTen(18), PowerOfTen(19), PowerOfTen(20), PowerOfTen(21), PowerOfTen(22)};

void WriteNineDigits(std::uint32_t value, char* out) {
    for (int i = 8; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

TDecimalForm ByToChars(double magnitude) {
    TDecimalForm form;
    // "d.ddddddddddddddddde-308" at most.
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    form.digits[0] = text[0];
    for (int i = 1; i < kMaxDigits; ++i)
        form.digits[i] = text[i + 1];
    // text[19] is 'e'; the exponent follows with its sign.
    int exponent = 0;
    std::from_chars(text + 21, result.ptr, exponent);
    form.exponent = (text[20] == '-' ? -exponent : exponent) + 1;
    form.count = kMaxDigits;
    return form;
}

} // namespace

TDecimalForm EighteenDigits(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binaryPower = static_cast<int>(bits >> kSignificandBits) - kExponentBias;
    if (binaryPower < kLowestBinaryPower || binaryPower > kHighestBinaryPower)
        return ByToChars(magnitude);

    // magnitude = significand x 2^(binaryPower - 52), with 2^52 <= significand < 2^53.
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << kSignificandBits) - 1)) |
                                      (std::uint64_t{1} << kSignificandBits);
    const int shift = kSignificandBits - binaryPower; // 0 .. 66

    // E from the binary power (log10(2) ~ 78913 / 2^18), off by at most one; corrected below
    // by the exact digit count of the result.
    int exponent = ((binaryPower * 78913) >> 18) + 1;
    std::uint64_t digits = 0;
    Uint128 remainder = 0;
    for (;;) {
        const Uint128 scaled = significand * kPowersOfTen[kMaxDigits - exponent];
        digits = static_cast<std::uint64_t>(scaled >> shift);
        remainder = scaled & ((Uint128{1} << shift) - 1);
        if (digits >= kBeyond18Digits)
            ++exponent;
        else if (digits < kLowest18Digits)
            --exponent;
        else
            break;
    }
    if (shift > 0) {
        const Uint128 half = Uint128{1} << (shift - 1);
        if (remainder > half || (remainder == half && digits % 2 == 1))
            ++digits;
    }
    if (digits == kBeyond18Digits) {
        digits = kLowest18Digits;
        ++exponent;
    }

    TDecimalForm form;
    WriteNineDigits(static_cast<std::uint32_t>(digits / 1'000'000'000), form.digits);
    WriteNineDigits(static_cast<std::uint32_t>(digits % 1'000'000'000), form.digits + 9);
    form.exponent = exponent;
    form.count = kMaxDigits;
    return form;
}

} // namespace quorvex::detail

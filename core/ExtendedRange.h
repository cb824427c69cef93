#pragma once
// The upper limit of the 80-bit extended format, compared exactly against decimal numbers.
//
// The number reader asks here, on its rare slow path, whether a decimal value lies beyond the
// largest finite extended number; the comparison is exact, digit for digit, so a value a hair
// above the limit fails even where rounding to nearest would still give the limit itself.

#include <string_view>

namespace quorvex::detail {

// True when digits x 10^exponent10 is greater than the largest finite extended number.
// `digits` holds decimal digits without leading zeros and is not empty.
bool ExceedsExtendedMax(std::string_view digits, long long exponent10);

} // namespace quorvex::detail

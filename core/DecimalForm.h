#pragma once
// The transient decimal form from which the formatters write a double.
//
// value -> 18 significant digits of its exact binary value (ties to even) -> cut at a position
// and rounded half up on those 18 digits -> trailing zeros dropped. The formatters lay the
// result out; nothing here knows about separators.

namespace quorvex::detail {

struct TDecimalForm {
    bool negative = false;
    // The magnitude is 0.d1 d2 d3 ... x 10^exponent; 0 for a value shown as zero.
    int exponent = 0;
    // Significant digits as characters, the first one 1..9, no trailing zeros; none for zero.
    int count = 0;
    char digits[18] = {};
};

constexpr int kMaxDigits = 18;

// The first step alone: all 18 digits (trailing zeros included) of a positive finite value.
TDecimalForm EighteenDigits(double magnitude);

// Cut after `decimals` digits behind the decimal point, at most `precision` significant digits.
TDecimalForm FixedDecimalForm(double finiteValue, int precision, int decimals);

// Cut after `precision` significant digits.
TDecimalForm GeneralDecimalForm(double finiteValue, int precision);

} // namespace quorvex::detail

// Decimal form of a double: exact 18-digit rounding, then the cut with rounding half up.
//
// std::to_chars with a precision is exact and locale-free: it rounds the double's exact binary
// value to 18 significant digits with ties to even, which is the first rounding the formatters
// need. The second rounding (half away from zero at the cut) looks only at those 18 digits.

#include "DecimalForm.h"

#include <charconv>
#include <cstdlib>

namespace quorvex::detail {
namespace {

// 18 significant digits and the exponent E of 0.d1 d2 ... x 10^E, for a non-zero magnitude.
void EighteenDigits(double magnitude, DecimalForm& form) {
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
}

DecimalForm Cut(double value, int precision, bool atDecimals, int decimals) {
    DecimalForm form;
    if (value == 0)
        return form;
    form.negative = value < 0;
    EighteenDigits(value < 0 ? -value : value, form);

    int cut = atDecimals ? form.exponent + decimals : precision;
    if (cut < 0)
        return DecimalForm{};
    if (cut > precision)
        cut = precision;
    if (cut < kMaxDigits) {
        if (form.digits[cut] >= '5') {
            int last = cut - 1;
            while (last >= 0 && form.digits[last] == '9')
                --last;
            if (last < 0) {
                form.digits[0] = '1';
                form.count = 1;
                ++form.exponent;
            } else {
                ++form.digits[last];
                form.count = last + 1;
            }
        } else {
            form.count = cut;
        }
    }
    while (form.count > 0 && form.digits[form.count - 1] == '0')
        --form.count;
    if (form.count == 0)
        return DecimalForm{};
    return form;
}

} // namespace

DecimalForm FixedDecimalForm(double finiteValue, int precision, int decimals) {
    return Cut(finiteValue, precision, true, decimals);
}

DecimalForm GeneralDecimalForm(double finiteValue, int precision) {
    return Cut(finiteValue, precision, false, 0);
}

} // namespace quorvex::detail

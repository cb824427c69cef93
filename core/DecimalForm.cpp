// Decimal form of a double: exact 18-digit rounding (EighteenDigits.cpp), then the cut with
// rounding half up, which looks only at those 18 digits.

#include "DecimalForm.h"

namespace quorvex::detail {
namespace {

TDecimalForm Cut(double value, int precision, bool atDecimals, int decimals) {
    TDecimalForm form;
    if (value == 0)
        return form;
    form = EighteenDigits(value < 0 ? -value : value);
    form.negative = value < 0;

    // Index of the first dropped digit: 12.345 with 2 decimals has exponent 2, so cut is 4.
    int cut = atDecimals ? form.exponent + decimals : precision;
    // A cut of 0 must go on, since the first digit can still round up: 0.005 at 2 decimals becomes
    // 0.01.
    if (cut < 0)
        return TDecimalForm{};
    if (cut > precision)
        cut = precision;
    // With all 18 digits kept there is no next digit to read.
    if (cut < kMaxDigits) {
        if (form.digits[cut] >= '5') {
            int last = cut - 1;
            while (last >= 0 && form.digits[last] == '9')
                --last;
            // Only nines were kept, so the carry adds a place: 9.996 at 2 decimals becomes 0.1 x
            // 10^2.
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
    // A fresh form also clears sign and exponent, so -0.001 at 2 decimals gives plain zero.
    if (form.count == 0)
        return TDecimalForm{};
    return form;
}

} // namespace

TDecimalForm FixedDecimalForm(double finiteValue, int precision, int decimals) {
    return Cut(finiteValue, precision, true, decimals);
}

TDecimalForm GeneralDecimalForm(double finiteValue, int precision) {
    return Cut(finiteValue, precision, false, 0);
}

} // namespace quorvex::detail

#pragma once
// Number text: the conversions between field texts and numbers.
//
// Data flow: the field reader hands each field's text to ParseNumber and stores the result as a
// quantity; the field writer turns quantities back into field texts with FormatFixed and
// FormatNumber; the focal-length rule writes its minimum with FormatGeneral. All four read the
// two process-wide separators at each call. The program sets those from the user's locale at
// start-up; nothing here depends on the C library's locale.

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvex {

// Raised by ParseNumber for a text outside the number grammar or beyond the extended range.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The decimal and thousands separators: one character each (UTF-8 encoded), "." and "," by
// default. Set on the event loop's thread only, never while a conversion runs.
void SetSeparators(std::string decimalSeparator, std::string thousandsSeparator);
const std::string& DecimalSeparator();
const std::string& ThousandsSeparator();

// Reads a number: blanks, optional sign, digits with an optional decimal separator, optional
// exponent, blanks. Never returns an infinity or a NaN.
long double ParseNumber(std::string_view text);

// A fixed number of decimals; at most `precision` significant digits (clamped to 2..18).
std::string FormatFixed(double value, int precision, int decimals);

// As FormatFixed, with the thousands separator between groups of three integer digits.
std::string FormatNumber(double value, int precision, int decimals);

// At most 15 significant digits, no trailing zeros, exponent form outside 0.0001 .. 1E15.
std::string FormatGeneral(double value);

} // namespace quorvex

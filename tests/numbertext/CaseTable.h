#pragma once
// One line of a number text case table, read from its tab-separated text.
//
// Table line -> NumberCase (or a MalformedLine error naming what is wrong). The reading uses
// the C library's conversions in an explicit C locale, so a table reads the same under any
// process locale.

#include "QuotedText.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvex::cases {

class MalformedLine : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Operation { Fixed, Number, General, Parse };

struct NumberCase {
    Operation op = Operation::Fixed;
    std::string inputField;    // as written, for the report
    std::string expectedField; // as written, for the report
    double value = 0;          // formatter input
    std::string text;          // parse input, unescaped
    int precision = 0;         // formatters with precision only
    int decimals = 0;          // formatters with precision only
    std::string decimalSeparator;
    std::string thousandsSeparator;
    std::string expectedText;     // formatter result, unescaped
    bool expectFailure = false;   // parse
    long double expectedNumber{}; // parse, unless expectFailure
};

// True for lines that hold no case: empty, or starting with '#'.
bool IsSkipped(std::string_view line);

// Reads one case line (without its line end). Throws MalformedLine.
NumberCase ReadCase(std::string_view line);

using test::Quoted;

// A long double as the shortest text that reads back to it and in hexadecimal, locale-free.
std::string NumberText(long double value);

} // namespace quorvex::cases

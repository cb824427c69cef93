// numbertext-cases FILE...: checks number text case tables against the library.
//
// Each table line -> NumberCase -> separators set, operation run -> compared with the expected
// text or, for parse, with the expected extended number bit for bit. One line per failing or
// malformed case, then "N passed, M failed"; the exit status is 0 only when none failed.
//
// The process locale is taken from the environment, as the program does, so running under a
// comma-decimal locale shows that the results do not depend on it. --require-comma-locale makes
// sure that such a run really has a comma as the C library's decimal point.

#include "CaseTable.h"
#include "NumberText.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace quorvex;
using namespace quorvex::cases;

constexpr int kExtendedBytes = 10; // 64-bit significand, sign and 15-bit exponent

bool SameExtendedBits(long double a, long double b) {
    unsigned char bitsA[sizeof(long double)] = {};
    unsigned char bitsB[sizeof(long double)] = {};
    std::memcpy(bitsA, &a, kExtendedBytes);
    std::memcpy(bitsB, &b, kExtendedBytes);
    return std::memcmp(bitsA, bitsB, kExtendedBytes) == 0;
}

// The operation's outcome as the report shows it, and whether it matches the expectation.
struct Outcome {
    bool passed = false;
    std::string got;
};

Outcome Run(const NumberCase& c) {
    SetSeparators(c.decimalSeparator, c.thousandsSeparator);
    try {
        if (c.op == Operation::Parse) {
            const long double number = ParseNumber(c.text);
            return {!c.expectFailure && SameExtendedBits(number, c.expectedNumber),
                    NumberText(number)};
        }
        const std::string text =
            c.op == Operation::Fixed    ? FormatFixed(c.value, c.precision, c.decimals)
            : c.op == Operation::Number ? FormatNumber(c.value, c.precision, c.decimals)
                                        : FormatGeneral(c.value);
        return {text == c.expectedText, Quoted(text)};
    } catch (const ConversionError& error) {
        return {c.op == Operation::Parse && c.expectFailure,
                std::string("fails (") + error.what() + ")"};
    } catch (const std::exception& error) {
        return {false, std::string("exception: ") + error.what()};
    }
}

struct Tally {
    long passed = 0;
    long failed = 0;
};

void CheckFile(const char* path, Tally& tally) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cout << path << ": cannot be read\n";
        ++tally.failed;
        return;
    }
    std::string line;
    for (long number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsSkipped(line))
            continue;
        NumberCase c;
        try {
            c = ReadCase(line);
        } catch (const MalformedLine& error) {
            std::cout << path << ":" << number << ": malformed line: " << error.what() << "\n";
            ++tally.failed;
            continue;
        }
        const Outcome outcome = Run(c);
        if (outcome.passed) {
            ++tally.passed;
            continue;
        }
        ++tally.failed;
        std::cout << path << ":" << number << ": input " << c.inputField << ", expected "
                  << c.expectedField << ", got " << outcome.got << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--require-comma-locale") == 0) {
        const char* point = std::localeconv()->decimal_point;
        if (std::strcmp(point, ",") != 0) {
            std::cout << "the process locale's decimal point is \"" << point
                      << "\", not \",\": the comma-locale run would prove nothing (is the locale "
                         "generated?)\n";
            return 2;
        }
        first = 2;
    }
    if (first >= argc) {
        std::cerr << "usage: numbertext-cases [--require-comma-locale] FILE...\n";
        return 2;
    }
    Tally tally;
    for (int i = first; i < argc; ++i)
        CheckFile(argv[i], tally);
    std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
    return tally.failed == 0 ? 0 : 1;
}

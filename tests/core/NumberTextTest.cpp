// ParseNumber on inputs too long for the case tables, and its fast path checked against the
// C library's correctly rounded reading on many generated texts.

#include "NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

using namespace quorvex;

namespace {

// The largest extended number in plain digits; "%.0Lf" has no decimal point, so the locale
// does not matter.
std::string LargestExtendedDigits() {
    std::string digits(5000, '\0');
    const int length = std::snprintf(digits.data(), digits.size(), "%.0Lf", LDBL_MAX);
    digits.resize(static_cast<std::size_t>(length));
    return digits;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

class ParseNumberTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSeparators(".", ","); }
};

} // namespace

TEST_F(ParseNumberTest, LargestExtendedNumberIsTheLimitDigitForDigit) {
    const std::string limit = LargestExtendedDigits();
    ASSERT_EQ(limit.size(), 4933u);
    EXPECT_EQ(ParseNumber(limit), LDBL_MAX);
    EXPECT_EQ(ParseNumber("-" + limit + "."), -LDBL_MAX);

    // One more in the last place is beyond it.
    ASSERT_NE(limit.back(), '9');
    std::string above = limit;
    ++above.back();
    EXPECT_THROW(ParseNumber(above), ConversionError);
    EXPECT_THROW(ParseNumber(limit.substr(0, 4900) + "9E33"), ConversionError);
    EXPECT_EQ(ParseNumber(limit.substr(0, 4900) + "E33"), LDBL_MAX);
}

TEST_F(ParseNumberTest, DigitsBeyondTheRangeFailWhateverTheExponent) {
    const std::string zeros(4932, '0');
    EXPECT_EQ(ParseNumber("1" + zeros), 1e4932L);
    EXPECT_THROW(ParseNumber("2" + zeros), ConversionError);
    EXPECT_THROW(ParseNumber("1" + zeros + "0E-4933"), ConversionError);
    EXPECT_THROW(ParseNumber("1." + zeros + "0"), ConversionError);
    EXPECT_THROW(ParseNumber("1.5" + zeros), ConversionError);
    // Leading zeros are no part of the integer's size.
    EXPECT_EQ(ParseNumber(zeros + zeros + "1.5"), 1.5L);
    EXPECT_EQ(ParseNumber("0." + zeros + "1E4933"), 1.0L);
    EXPECT_EQ(ParseNumber("0." + zeros + zeros + "1"), 0.0L);
}

TEST_F(ParseNumberTest, FailureNamesTheText) {
    try {
        ParseNumber("12 apples");
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_NE(std::string(error.what()).find("12 apples"), std::string::npos);
    }
}

// Up to 20 digits with a decimal point somewhere and exponents around the fast path's limit
// of 10^27; every result must be the correctly rounded one.
TEST_F(ParseNumberTest, AgreesWithCorrectlyRoundedReading) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 20);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 100000; ++i) {
        const int count = digitCount(random);
        std::string text;
        for (int d = 0; d < count; ++d)
            text += static_cast<char>('0' + digit(random));
        text.insert(static_cast<std::size_t>(random() % (count + 1)), ".");
        text += "e" + std::to_string(exponent(random));
        const long double expected = strtold_l(text.c_str(), nullptr, cLocale);
        ASSERT_TRUE(SameBits(ParseNumber(text), expected)) << text;
    }
    freelocale(cLocale);
}

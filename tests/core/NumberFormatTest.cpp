// The formatters against the C library's printf on many generated values, and their exact
// 18-digit step against std::to_chars.
//
// printf("%.15g") and printf("%.*f") round the exact binary value half to even, the formatters
// round its 18-digit form half up. The two can differ only where the 18-digit form has "5"
// and then only zeros behind the cut; everywhere else the texts must agree, after writing the
// exponent the way the formatters do and dropping the sign of a value printed as zero.

#include "DecimalForm.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

using namespace quorvex;

namespace {

// Prints in the C locale, whatever the process locale is.
class CPrintf {
  public:
    CPrintf() : locale_(newlocale(LC_ALL_MASK, "C", locale_t{})), previous_(uselocale(locale_)) {}
    ~CPrintf() {
        uselocale(previous_);
        freelocale(locale_);
    }
    CPrintf(const CPrintf&) = delete;
    CPrintf& operator=(const CPrintf&) = delete;

    std::string operator()(const char* format, int precision, double value) const {
        char text[512];
        std::snprintf(text, sizeof text, format, precision, value);
        return text;
    }

  private:
    locale_t locale_;
    locale_t previous_;
};

// True when the 18-digit form of |value|, cut after `kept` significant digits, leaves exactly
// "5" and zeros behind: the one place where the two roundings may part.
bool TieInEighteenDigitForm(double value, int kept) {
    if (kept < 0 || kept >= 18)
        return false;
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", std::fabs(value));
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
    if (digits[static_cast<std::size_t>(kept)] != '5')
        return false;
    return digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) == std::string::npos;
}

int DecimalExponent(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", std::fabs(value));
    return std::atoi(std::strchr(text, 'e') + 1) + 1;
}

// "1.5e-05" -> "1.5E-5", "1e+100" -> "1E100".
std::string FormattersExponent(std::string text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    const bool negative = text[e + 1] == '-';
    const std::string power = std::to_string(std::stoi(text.substr(e + 2)));
    return text.substr(0, e) + (negative ? "E-" : "E") + power;
}

std::string WithoutNegativeZero(std::string text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string WithoutGroups(std::string text) {
    std::erase(text, ',');
    return text;
}

class FormatterTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSeparators(".", ","); }
    std::mt19937_64 random{7};

    // Any finite double, from any bits.
    double AnyDouble() {
        for (;;) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value))
                return value;
        }
    }
    // Values such as fields hold: a few digits and a decimal point, either sign.
    double FieldLikeDouble() {
        std::uniform_int_distribution<long long> digits(0, 99999999);
        std::uniform_int_distribution<int> scale(0, 8);
        const double value = static_cast<double>(digits(random)) / std::pow(10.0, scale(random));
        return random() % 2 ? -value : value;
    }
};

} // namespace

TEST_F(FormatterTest, GeneralAgreesWithPrintfOutsideTies) {
    const CPrintf print;
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const double value = i % 2 ? AnyDouble() : FieldLikeDouble();
        if (TieInEighteenDigitForm(value, 15))
            continue;
        ++compared;
        ASSERT_EQ(FormatGeneral(value), FormattersExponent(print("%.*g", 15, value)))
            << std::hexfloat << value;
    }
    EXPECT_GT(compared, 190000);
}

TEST_F(FormatterTest, FixedAndNumberAgreeWithPrintfOutsideTies) {
    const CPrintf print;
    std::uniform_int_distribution<int> decimals(0, 6);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const double value = FieldLikeDouble();
        const int places = decimals(random);
        const int exponent = DecimalExponent(value);
        // Precision 18 lets the decimals alone decide the cut while it stays inside 17 digits.
        if (value != 0 &&
            (exponent + places > 17 || TieInEighteenDigitForm(value, exponent + places)))
            continue;
        ++compared;
        const std::string fixed = FormatFixed(value, 18, places);
        ASSERT_EQ(fixed, WithoutNegativeZero(print("%.*f", places, value)))
            << std::hexfloat << value << " " << places;
        const std::string number = FormatNumber(value, 18, places);
        ASSERT_EQ(WithoutGroups(number), fixed) << number;
        // Groups of three from the right: every separator has exactly three digits behind it
        // up to the next separator or the decimal point.
        const std::size_t end = std::min(number.find('.'), number.size());
        for (std::size_t comma = number.find(','); comma < end; comma = number.find(',', comma + 1))
            ASSERT_EQ(std::min(number.find(',', comma + 1), end) - comma, 4u) << number;
    }
    EXPECT_GT(compared, 150000);
}

// The 18-digit form takes an integer path for field-sized magnitudes; it must give exactly the
// digits of std::to_chars, which rounds the exact value half to even.
TEST_F(FormatterTest, EighteenDigitsMatchExactConversion) {
    const auto check = [](double magnitude) {
        char text[40];
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
        const detail::TDecimalForm form = detail::EighteenDigits(magnitude);
        const std::string digits(form.digits, form.digits + detail::kMaxDigits);
        const std::string expected = std::string(1, text[0]) + std::string(text + 2, 17);
        ASSERT_EQ(digits, expected) << std::hexfloat << magnitude;
        ASSERT_EQ(form.exponent, std::atoi(text + 20) + 1) << std::hexfloat << magnitude;
    };
    std::uniform_real_distribution<double> logMagnitude(-6, 17);
    for (int i = 0; i < 300000; ++i) {
        check(std::pow(10.0, logMagnitude(random)));
        check(std::fabs(FieldLikeDouble()) + 0x1p-14);
    }
    for (int power = -6; power <= 16; ++power) {
        const double ten = std::pow(10.0, power);
        for (const double near : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300)})
            check(near);
    }
    for (const double edge : {0x1p-14, 0x1.fffffffffffffp-15, 0x1.fffffffffffffp+52, 0x1p+53,
                              0x1.00004p+0, 0x1.0000cp+0, 999999999999999.5, 0.5, 1.0})
        check(edge);
}

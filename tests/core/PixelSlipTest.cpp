// The one-pixel range against the calculator's own rule: the value it reports is the one the
// rule put into the fields, and the range follows the physics of the two formulas (the distance
// goes as 1/pixels, the real size as pixels).

#include "PixelSlip.h"
#include "FakeFields.h"
#include "FeldRechner.h"
#include "Measuring.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quorvex;
using quorvex::testing::FakeField;

namespace {

// The calculator on fake fields with the camera of the worked examples: 22.7 mm sensor, 3072
// pixels, 100 mm lens. A measured length goes
// through MeasureLength, as the photo window's does.
struct Calculator {
    FakeField chip{"chip", nullptr, "22.7"}, width{"width", nullptr, "3072"},
        focal{"focal", nullptr, "100"}, focal35{"focal35"}, pixels{"pixels"}, angle{"angle"},
        distance{"distance"}, realSize{"realSize"};
    TFeldRechner rechner{TFelder{chip, width, focal, focal35, pixels, angle, distance, realSize},
                         nullptr};

    Calculator() { rechner.E_Brennweite_realExit(); }
};

double Parsed(const FakeField& field) {
    return static_cast<double>(ParseNumber(field.text));
}

TEST(TPixelSlip, DistanceFromTheRealSizeGoesAsOneOverThePixels) {
    Calculator c;
    c.realSize.text = "1.8";
    const TPixelSlip slip = MeasureLength(c.rechner, 2444.0);
    ASSERT_EQ(slip.result, TPixelRuleResult::Distance);
    EXPECT_NEAR(slip.value, Parsed(c.distance), 5e-4); // the field shows three decimals
    ASSERT_TRUE(slip.low && slip.high);
    // The thin-lens correction moves the angle of view a little with the distance, hence the
    // tolerance of 1e-5 relative rather than an exact proportion.
    EXPECT_NEAR(*slip.low / slip.value, 2444.0 / 2445.0, 1e-5);
    EXPECT_NEAR(*slip.high / slip.value, 2444.0 / 2443.0, 1e-5);
}

TEST(TPixelSlip, RealSizeFromTheDistanceGoesAsThePixels) {
    Calculator c;
    c.distance.text = "10";
    const TPixelSlip slip = MeasureLength(c.rechner, 50.0);
    ASSERT_EQ(slip.result, TPixelRuleResult::RealSize);
    EXPECT_NEAR(slip.value, Parsed(c.realSize), 5e-4);
    ASSERT_TRUE(slip.low && slip.high);
    EXPECT_DOUBLE_EQ(*slip.low / slip.value, 49.0 / 50.0);
    EXPECT_DOUBLE_EQ(*slip.high / slip.value, 51.0 / 50.0);
}

// With exact geometry the distance beyond the focal length goes as 1/pixels, with no iteration.
// The traced thin lens (tests/data/thin-lens/trace.py): 1.8 m in 2485.9 pixels (the length as
// the field holds it) stand at 10.000076 m, in one pixel more at 9.996136 m and in one less at
// 10.004019 m.
TEST(TPixelSlip, ExactGeometryRangeIsTheTracedLens) {
    Calculator c;
    c.rechner.SetGeometry(TGeometry::Exact);
    c.realSize.text = "1.8";
    const TPixelSlip slip = MeasureLength(c.rechner, 2485.9);
    ASSERT_EQ(slip.result, TPixelRuleResult::Distance);
    EXPECT_NEAR(slip.value, 10.000076, 2e-6);
    ASSERT_TRUE(slip.low && slip.high);
    EXPECT_NEAR(*slip.low, 9.996136, 2e-6);
    EXPECT_NEAR(*slip.high, 10.004019, 2e-6);
}

// The real size was typed, so the distance is the answer even though both are given after the
// rule; and the typed distance does not change that.
TEST(TPixelSlip, RealSizeGivenMeansDistanceWhateverTheDistanceField) {
    Calculator c;
    c.realSize.text = "1.8";
    c.distance.text = "3";
    EXPECT_EQ(MeasureLength(c.rechner, 2444.0).result, TPixelRuleResult::Distance);
}

TEST(TPixelSlip, NoRangeWithoutASmallerLengthOrWhenTheFormulasFault) {
    TMesswerte base;
    base.ChipBreite = 22.7;
    base.Bildbreite_Pix = 3072;
    base.Brennweite_real = 100;
    base.Brennweite_KB = 158.59;
    base.Bildwinkel = 12.95;
    base.Objektentf_m = 10;
    base.Objektgr_m = 0.01;
    const struct {
        const char* name;
        double pixels;
        double width;
        double distance;
        TPixelRuleResult result;
        bool hasResult;
        bool hasRange;
    } cases[] = {
        {"nothing derived", 50, 3072, 10, TPixelRuleResult::Nothing, false, false},
        {"one pixel has no shorter length", 1, 3072, 10, TPixelRuleResult::RealSize, true, false},
        {"half a pixel", 0.5, 3072, 10, TPixelRuleResult::RealSize, true, false},
        {"image width 0 faults", 50, 0, 10, TPixelRuleResult::RealSize, true, false},
        {"the rule derived nothing", 50, 3072, 0, TPixelRuleResult::Distance, false, false},
        {"overflow", 1e14, 3072, 1e300, TPixelRuleResult::RealSize, true, false},
        {"ordinary", 50, 3072, 10, TPixelRuleResult::RealSize, true, true},
    };
    for (const auto& c : cases) {
        TMesswerte m = base;
        m.Objektgr_Pix = c.pixels;
        m.Bildbreite_Pix = c.width;
        m.Objektentf_m = c.distance;
        const TPixelSlip slip = SlipOfOnePixel(m, c.result);
        EXPECT_EQ(slip.result != TPixelRuleResult::Nothing, c.hasResult) << c.name;
        EXPECT_EQ(slip.low.has_value() && slip.high.has_value(), c.hasRange) << c.name;
        for (double v : {slip.value, slip.low.value_or(1), slip.high.value_or(1)})
            EXPECT_TRUE(std::isfinite(v) && v >= 0) << c.name;
    }
}

} // namespace

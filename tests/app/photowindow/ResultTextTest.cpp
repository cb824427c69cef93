// The photo window's result line: the mode always named, the calculator's three decimals, a
// range with the digits it needs to show a difference, the formula's error where it lies
// outside that range, and what to type when the mode lacks its value.

#include "ResultText.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Builds measurements by hand and compares the text, and the offer to switch to exact geometry,
// that MeasurementResultText makes of each. Slip packs a result code, a value and an optional
// range; the lambdas size and spread put such slips into a measurement, and a table pairs each
// measurement with its expected text. One loop at the end runs the whole table under a German
// locale, so a further case usually needs only a further row.
TPixelSlip Slip(TPixelRuleResult result, double value, std::optional<double> low = {},
                std::optional<double> high = {}) {
    return {result, value, low, high};
}

TEST(ResultText, NamesTheModeAndShowsTheFormulasErrorOnlyBeyondTheRange) {
    using R = TPixelRuleResult;
    // The calculator's result, and exact geometry's beside it when the calculator uses the
    // formula.
    const auto size = [](TPixelSlip result, std::optional<TPixelSlip> exact) {
        TMeasurement m;
        m.mode = TMeasureMode::Size;
        // The presence of an exact slip alone chooses the geometry: with one, the row stands for
        // the formula held against it; without one, for exact geometry with nothing to compare.
        m.geometry = exact ? TGeometry::Formula : TGeometry::Exact;
        m.result = result;
        m.exact = exact;
        // Reads as 31 mm in the row with the formula far off. The 31 % there is a separate figure:
        // (1.455 - 1.010) / 1.455 = 0.306.
        m.equivalentFocalLength = 31.2;
        return m;
    };
    // The mode stays at its default, which the expected text shows to be the size mode.
    TMeasurement missingDistance;
    missingDistance.missing = R::Distance;
    TMeasurement missingSize;
    missingSize.mode = TMeasureMode::Distance;
    missingSize.missing = R::RealSize;
    // The size across the distance's spread, beside the one-pixel range.
    const auto spread = [&](TDistanceSpread distances, std::optional<double> smallest,
                            std::optional<double> largest) {
        TMeasurement m = size(Slip(R::RealSize, 1.455, 1.4535, 1.4566), {});
        // An empty smallest size drops the whole spread from the text, even beside a largest of
        // 2.0; an empty largest one reads as "0,510 m or more".
        m.spread = TSizeSpread{distances, smallest, largest};
        return m;
    };
    // The result is left at its default while exact holds a distance, so the text gives the reason
    // first, then the exact value.
    TMeasurement noFormulaDistance;
    noFormulaDistance.mode = TMeasureMode::Distance;
    noFormulaDistance.geometry = TGeometry::Formula;
    // With three decimals both ends would read 0,032 like the value itself, so the range takes a
    // fourth.
    noFormulaDistance.exact = Slip(R::Distance, 0.0323, 0.0322, 0.0324);
    noFormulaDistance.equivalentFocalLength = 23.8;

    const struct {
        const char* name;
        TMeasurement measurement;
        const char* german;
        // True where the formula's 1.010 lies outside exact geometry's 1.4535 to 1.4566, and where
        // the formula has no distance. Its 1.456 lies inside, so that row expects neither an offer
        // nor a second line.
        bool offer;
    } cases[] = {
        {"exact geometry in the calculator", size(Slip(R::RealSize, 1.455, 1.4535, 1.4566), {}),
         "size (distance known): 1,455 m (1,454\u20131,457 m for \u00B11 px)", false},
        {"a narrow range gets more digits", size(Slip(R::RealSize, 1.03, 1.0296, 1.0304), {}),
         "size (distance known): 1,030 m (1,0296\u20131,0304 m for \u00B11 px)", false},
        {"the formula within exact geometry's range",
         size(Slip(R::RealSize, 1.456, 1.455, 1.457), Slip(R::RealSize, 1.455, 1.4535, 1.4566)),
         "size (distance known): 1,456 m (1,455\u20131,457 m for \u00B11 px)", false},
        {"the formula far off",
         size(Slip(R::RealSize, 1.010, 1.009, 1.011), Slip(R::RealSize, 1.455, 1.4535, 1.4566)),
         "size (distance known): 1,010 m (1,009\u20131,011 m for \u00B11 px)\nExact geometry "
         "gives 1,455 m: the calculator's formula is 31 % off at 31 mm equivalent \u2014 switch "
         "to Exact geometry",
         true},
        {"no range", size(Slip(R::RealSize, 2.5), {}), "size (distance known): 2,500 m", false},
        {"the step a distance is recorded in",
         spread({TSpreadSource::RecordingStep, 2.584, 2.738}, 1.41, 1.5),
         "size (distance known): 1,455 m (1,454\u20131,457 m for \u00B11 px; 1,410\u20131,500 m "
         "within the step the distance is recorded in, 2,58\u20132,74 m)",
         false},
        {"a sharp zone to infinity", spread({TSpreadSource::SharpZone, 1.0445, {}}, 0.51, {}),
         "size (distance known): 1,455 m (1,454\u20131,457 m for \u00B11 px; 0,510 m or more if "
         "the object stands anywhere in the sharp zone from 1,04 m to infinity)",
         false},
        {"a sharp zone without a size at its near end",
         spread({TSpreadSource::SharpZone, 0.1, 4.0}, {}, 2.0),
         "size (distance known): 1,455 m (1,454\u20131,457 m for \u00B11 px)", false},
        {"the formula has no distance", noFormulaDistance,
         "distance (size known): the calculator's formula has no distance here: the object size "
         "(m) is too small for its pixels at 24 mm equivalent\nExact geometry gives 0,032 m "
         "(0,0322\u20130,0324 m for \u00B11 px) \u2014 switch to Exact geometry",
         true},
        {"no distance for a size", missingDistance,
         "size (distance known): type the object distance (m) in the calculator first, or "
         "measure the distance (size known)",
         false},
        {"no size for a distance", missingSize,
         "distance (size known): type the object size (m) in the calculator first, or measure "
         "the size (distance known)",
         false},
        {"nothing computed", size({}, {}),
         "size (distance known): no result from the calculator's values", false},
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const auto& c : cases) {
        const TResultText text = MeasurementResultText(c.measurement, german);
        // toStdString gives UTF-8, so the escapes in the table match only if the compiler encodes
        // narrow literals as UTF-8 too.
        EXPECT_EQ(text.line.toStdString(), c.german) << c.name;
        EXPECT_EQ(text.offerExact, c.offer) << c.name;
    }
}

} // namespace
} // namespace quorvex

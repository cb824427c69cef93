// Measuring in the two modes through the calculator's own rules: the four ways a photographer
// measures (a known distance and several objects; a known size and its distance; a reference
// object, then others at its distance; the same object again), what Enter will compute shown
// before it is pressed, and the value to type first when the mode lacks it.

#include "Measuring.h"
#include "FakeFields.h"
#include "FeldRechner.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::FakeWindowFields;

namespace {

// 22.7 mm sensor, 3072 pixels, 100 mm lens, with the documented formula or exact geometry.
struct Calculator {
    FakeWindowFields fields;
    TFeldRechner rechner{fields.Felder(), [](IField& width, IField& chip) {
                             chip.SetText("22.7");
                             width.SetText("3072");
                         }};
    explicit Calculator(TGeometry geometry = TGeometry::Formula) {
        rechner.SetGeometry(geometry);
        rechner.ApplyField(TFeld::E_Brennweite_real, "100");
    }
    void Type(TFeld feld, const char* text) { rechner.ApplyField(feld, text); }
    // Enter in the photo window; what the preview promised must be what the field shows and
    // what Enter reports.
    void Measure(double pixels, TMeasureMode mode) {
        const TMeasurement promised = PreviewMeasurement(rechner, pixels, mode);
        const TPixelSlip accepted = AcceptMeasurement(rechner, pixels, mode);
        const FakeField& field =
            mode == TMeasureMode::Size ? fields.E_Objektgr_m : fields.E_Objektentf_m;
        EXPECT_EQ(field.text, FormatFixed(promised.result.value, 8, 3)) << pixels << " px";
        EXPECT_EQ(accepted.value, promised.result.value) << pixels << " px";
        EXPECT_EQ(accepted.low, promised.result.low) << pixels << " px";
    }
    std::vector<std::string> Objects() const {
        return {fields.E_Objektgr_Pix.text, fields.E_Objektentf_m.text, fields.E_Objektgr_m.text};
    }
};

using Mode = TMeasureMode;

TEST(Measuring, KnownDistanceGivesEachObjectItsSize) {
    Calculator c;
    c.Type(TFeld::E_Objektentf_m, "10");
    c.Measure(2444, Mode::Size);
    EXPECT_EQ(c.Objects(), (std::vector<std::string>{"2444", "10.000", "1.800"}));
    c.Measure(1222, Mode::Size);
    EXPECT_EQ(c.Objects(), (std::vector<std::string>{"1222", "10.000", "0.900"}));
}

// A reference of known size gives the distance; the next object at that distance gets its size
// from it instead of a new distance from the reference's size.
TEST(Measuring, ReferenceObjectThenOthersAtItsDistance) {
    Calculator c(TGeometry::Exact);
    c.Type(TFeld::E_Objektgr_m, "1.8");
    EXPECT_EQ(ModeForNewLine(true), Mode::Distance);
    // Through the traced thin lens (tests/data/thin-lens/trace.py): 1.8 m at 10 m is 2485.92
    // pixels, 1000 pixels at 10 m are 0.7241 m, and 1.8 m in 2470 pixels stand at 10.0631 m.
    c.Measure(2485.9, Mode::Distance);
    EXPECT_EQ(c.Objects(), (std::vector<std::string>{"2486", "10.000", "1.800"}));
    EXPECT_EQ(ModeForNewLine(false), Mode::Size);
    c.Measure(1000, Mode::Size);
    EXPECT_EQ(c.Objects(), (std::vector<std::string>{"1000", "10.000", "0.724"}));
    // The same object again, more carefully, in its own mode: the typed size stays.
    c.Type(TFeld::E_Objektgr_m, "1.8");
    c.Measure(2470, Mode::Distance);
    EXPECT_EQ(c.Objects(), (std::vector<std::string>{"2470", "10.063", "1.800"}));
}

TEST(Measuring, ThePreviewNamesTheMissingValueAndChangesNothing) {
    const struct {
        const char* name;
        const char *distance, *size;
        Mode mode;
        TPixelRuleResult missing;
    } cases[] = {
        {"size without a distance", "", "1.8", Mode::Size, TPixelRuleResult::Distance},
        {"distance without a size", "10", "", Mode::Distance, TPixelRuleResult::RealSize},
        {"size with a distance", "10", "", Mode::Size, TPixelRuleResult::Nothing},
        {"distance with a size", "", "1.8", Mode::Distance, TPixelRuleResult::Nothing},
    };
    for (const auto& c : cases) {
        Calculator calc;
        calc.fields.E_Objektentf_m.text = c.distance;
        calc.fields.E_Objektgr_m.text = c.size;
        const auto before = calc.Objects();
        const int readsBefore = calc.fields.E_Objektgr_m.reads;
        const TMeasurement m = PreviewMeasurement(calc.rechner, 2444, c.mode);
        EXPECT_EQ(m.missing, c.missing) << c.name;
        EXPECT_EQ(m.result.result == TPixelRuleResult::Nothing,
                  c.missing != TPixelRuleResult::Nothing)
            << c.name;
        EXPECT_EQ(calc.Objects(), before) << c.name;
        EXPECT_GT(calc.fields.E_Objektgr_m.reads, readsBefore) << c.name << ": read the field";
    }
}

// A phone's 26 mm equivalent: the formula's size is far off the exact one, beyond the one-pixel
// range; where the formula has no distance the exact one still has. The traced thin lens
// (tests/data/thin-lens/trace.py) makes 597.1 pixels at 2 m 0.50435 m.
TEST(Measuring, PreviewShowsExactAndFormulaApart) {
    FakeWindowFields fields;
    TFeldRechner rechner{fields.Felder(), [](IField& width, IField& chip) {
                             chip.SetText("4.8");
                             width.SetText("3264");
                         }};
    rechner.ApplyField(TFeld::E_Brennweite_real, "3.47");
    fields.E_Objektentf_m.text = "2";
    const TMeasurement size = PreviewMeasurement(rechner, 597.1, Mode::Size);
    EXPECT_NEAR(size.equivalentFocalLength, 26.025, 1e-3);
    ASSERT_TRUE(size.exact && size.exact->high);
    EXPECT_NEAR(size.exact->value, 0.50435, 1e-5);
    EXPECT_GT(size.result.value, *size.exact->high) << "the formula's";

    fields.E_Objektentf_m.text = "";
    fields.E_Objektgr_m.text = "0.004";
    rechner.ApplyField(TFeld::E_Brennweite_real, "15");
    const TMeasurement distance = PreviewMeasurement(rechner, 952, Mode::Distance);
    // By hand: the image on the sensor is 952 × 4.8 / 3264 = 1.4 mm, r = 4 / 1.4 = 2.857143 and
    // the distance 15 × (r + 2 + 1/r) = 78.1071 mm.
    ASSERT_TRUE(distance.exact);
    EXPECT_EQ(distance.exact->result, TPixelRuleResult::Distance);
    EXPECT_NEAR(distance.exact->value, 0.0781071, 1e-7);
    EXPECT_EQ(distance.result.result, TPixelRuleResult::Nothing)
        << "the formula's: no distance, not a negative one";
}

} // namespace

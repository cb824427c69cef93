// Exact geometry against an ideal thin lens traced ray by ray (tests/data/thin-lens): the
// closed forms and the calculator's rules give the traced pixels, sizes, distances and angles
// for full frame, APS-C, phones, a 1-inch compact and close-ups; no sharp image closer than
// four focal lengths; any positive focal length taken; and the distance the formula cannot
// give refused instead of shown.

#include "ExactGeometry.h"
#include "FakeFields.h"
#include "FeldRechner.h"
#include "NumberText.h"
#include "TracedTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeWindowFields;
using quorvex::testing::ReadTracedTable;

namespace {

struct TracedCase {
    std::string name;
    double chip = 0, width = 0, focal = 0, distance = 0, size = 0, pixels = 0, angle = 0;
};

std::vector<TracedCase> TracedCases() {
    std::vector<TracedCase> cases;
    for (auto& row :
         ReadTracedTable(std::string(QUORVEX_TEST_DATA) + "/thin-lens/thin-lens-cases.txt")) {
        TracedCase c;
        c.name = row.name;
        row.rest >> c.chip >> c.width >> c.focal >> c.distance >> c.size >> c.pixels >> c.angle;
        EXPECT_TRUE(row.rest) << c.name;
        cases.push_back(c);
    }
    EXPECT_GE(cases.size(), 20u) << "the traced table is missing";
    return cases;
}

TMesswerte Camera(const TracedCase& c) {
    TMesswerte m;
    m.ChipBreite = c.chip;
    m.Bildbreite_Pix = c.width;
    m.Brennweite_real = c.focal;
    CalcBrennweite_KB(m);
    return m;
}

// The traced 1:1 case sits on the double root of the focusing, which the trace's bisection
// finds to about 1e-8; every other case is traced to the last digit printed.
constexpr double kTraceAccuracy = 1e-7;

TEST(ExactGeometry, ClosedFormsGiveTheRayTrace) {
    for (const TracedCase& c : TracedCases()) {
        TMesswerte m = Camera(c);
        m.Objektentf_m = c.distance;
        m.Objektgr_m = c.size;
        CalcObjektgr_PixExact(m);
        EXPECT_NEAR(m.Objektgr_Pix / c.pixels, 1, kTraceAccuracy) << c.name;
        CalcBildwinkelExact(m);
        EXPECT_NEAR(m.Bildwinkel, c.angle, 1e-6) << c.name;

        m.Objektgr_Pix = c.pixels;
        m.Objektgr_m = 0;
        CalcObjektgr_mExact(m);
        EXPECT_NEAR(m.Objektgr_m / c.size, 1, kTraceAccuracy) << c.name;

        m.Objektentf_m = 0;
        m.Bildwinkel = 0;
        CalcObjektentf_mExact(m);
        // Near 1:1 the distance hardly moves with the size: it is the size that is traced.
        EXPECT_NEAR(m.Objektentf_m / c.distance, 1, 1e-6) << c.name;
        EXPECT_NEAR(m.Bildwinkel, c.angle, 1e-3) << c.name << ": angle for the new distance";
    }
}

// The calculator on fake fields, every value typed and entered as the user does.
struct Calculator {
    FakeWindowFields fields;
    TFeldRechner rechner;
    Calculator(TGeometry geometry, const std::string& chip, const std::string& width,
               const std::string& focal)
        : rechner(fields.Felder(), [chip, width](IField& widthField, IField& chipField) {
              chipField.SetText(chip);
              widthField.SetText(width);
          }) {
        rechner.SetGeometry(geometry);
        rechner.ApplyField(TFeld::E_Brennweite_real, focal);
    }
    void Enter(TFeld feld, const std::string& text) { rechner.ApplyField(feld, text); }
    const std::string& Shown(TFeld feld) { return fields[feld].text; }
};

std::string Text(double value, int decimals) {
    return FormatFixed(value, 18, decimals);
}

// What the user reads: the traced size and distance to the fields' three decimals, the traced
// pixels to the pixel, and the traced angle to the angle field's digits.
TEST(ExactGeometry, RulesShowTheRayTraceInTheFields) {
    for (const TracedCase& c : TracedCases()) {
        const auto calculator = [&] {
            return Calculator(TGeometry::Exact, Text(c.chip, 2), Text(c.width, 0),
                              Text(c.focal, 2));
        };
        const std::string pixels = Text(c.pixels, 6);
        {
            Calculator calc = calculator();
            calc.Enter(TFeld::E_Objektentf_m, Text(c.distance, 3));
            calc.Enter(TFeld::E_Objektgr_m, Text(c.size, 3));
            EXPECT_EQ(calc.Shown(TFeld::E_Objektgr_Pix), Text(c.pixels, 0)) << c.name;
            EXPECT_EQ(calc.Shown(TFeld::E_Bildwinkel), FormatNumber(c.angle, 4, 3) + "\u00B0")
                << c.name;
        }
        {
            Calculator calc = calculator();
            calc.Enter(TFeld::E_Objektentf_m, Text(c.distance, 3));
            calc.Enter(TFeld::E_Objektgr_Pix, pixels);
            EXPECT_EQ(calc.Shown(TFeld::E_Objektgr_m), Text(c.size, 3)) << c.name;
        }
        {
            Calculator calc = calculator();
            calc.Enter(TFeld::E_Objektgr_m, Text(c.size, 3));
            calc.Enter(TFeld::E_Objektgr_Pix, pixels);
            EXPECT_EQ(calc.Shown(TFeld::E_Objektentf_m), Text(c.distance, 3)) << c.name;
        }
    }
}

// Each rule in each geometry, on a 22.7 mm sensor of 3072 pixels at 100 mm; a 1.8 m object at
// 10 m is 2485.919212 pixels through the traced lens. The formula's results are the documented
// ones.
TEST(ExactGeometry, EveryRuleUsesTheChosenGeometry) {
    struct Typed {
        TFeld field;
        const char* text;
    };
    const struct {
        const char* name;
        TGeometry geometry;
        std::vector<Typed> entered; // in this order, each with Enter
        TFeld result;
        const char* shown;
    } cases[] = {
        {"formula: pixels from size and distance",
         TGeometry::Formula,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektgr_Pix,
         "2444"},
        {"exact: pixels from size and distance",
         TGeometry::Exact,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektgr_Pix,
         "2486"},
        {"exact: pixels when the distance is entered",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"}, {TFeld::E_Objektentf_m, "10"}},
         TFeld::E_Objektgr_Pix,
         "2486"},
        {"exact: pixels when the image width is entered",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"},
          {TFeld::E_Objektentf_m, "10"},
          {TFeld::E_Objektgr_Pix, ""},
          {TFeld::E_Bildbreite_Pix, "3072"}},
         TFeld::E_Objektgr_Pix,
         "2486"},
        {"exact: pixels when the focal length is entered",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"},
          {TFeld::E_Objektentf_m, "10"},
          {TFeld::E_Objektgr_Pix, ""},
          {TFeld::E_Brennweite_real, "100"}},
         TFeld::E_Objektgr_Pix,
         "2486"},
        {"exact: distance from the pixels",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"}, {TFeld::E_Objektgr_Pix, "2485.919212"}},
         TFeld::E_Objektentf_m,
         "10.000"},
        {"exact: distance from the size",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_Pix, "2485.919212"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektentf_m,
         "10.000"},
        {"exact: size from the pixels",
         TGeometry::Exact,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_Pix, "2485.919212"}},
         TFeld::E_Objektgr_m,
         "1.800"},
        {"exact: size from the distance",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_Pix, "2485.919212"}, {TFeld::E_Objektentf_m, "10"}},
         TFeld::E_Objektgr_m,
         "1.800"},
        {"formula: size from the pixels",
         TGeometry::Formula,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_Pix, "2475"}},
         TFeld::E_Objektgr_m,
         "1.823"},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry, "22.7", "3072", "100");
        for (const Typed& t : c.entered)
            calc.Enter(t.field, t.text);
        EXPECT_EQ(calc.Shown(c.result), c.shown) << c.name;
    }
}

// A new geometry runs the last computation again from the values it started from, whichever
// field's rule it was: the distance derived from the pixels and the size is derived again, not
// taken as given. The formula's figures worked out by hand from its documented iteration, the
// exact ones traced.
TEST(ExactGeometry, NewGeometryRecomputesTheLastComputation) {
    struct Typed {
        TFeld field;
        const char* text;
    };
    const struct {
        const char* name;
        std::vector<Typed> entered;
        TFeld result;
        const char* formula; // shown before
        const char* exact;   // shown after, as if computed in exact geometry from the start
    } cases[] = {
        {"pixels from size and distance",
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektgr_Pix,
         "2444",
         "2486"},
        {"distance from pixels and size",
         {{TFeld::E_Objektgr_Pix, "2485.919212"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektentf_m,
         "9.835",
         "10.000"},
        {"size from distance and pixels",
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_Pix, "2485.919212"}},
         TFeld::E_Objektgr_m,
         "1.831",
         "1.800"},
    };
    for (const auto& c : cases) {
        Calculator calc(TGeometry::Formula, "22.7", "3072", "100");
        for (const Typed& t : c.entered)
            calc.Enter(t.field, t.text);
        EXPECT_EQ(calc.Shown(c.result), c.formula) << c.name;
        calc.rechner.SetGeometry(TGeometry::Exact);
        calc.rechner.Recompute();
        EXPECT_EQ(calc.Shown(c.result), c.exact) << c.name;
        calc.rechner.SetGeometry(TGeometry::Formula);
        calc.rechner.Recompute();
        EXPECT_EQ(calc.Shown(c.result), c.formula) << c.name << ": and back";
    }
    // What the user typed since stays: the rule runs on it.
    Calculator calc(TGeometry::Formula, "22.7", "3072", "100");
    calc.Enter(TFeld::E_Objektentf_m, "10");
    calc.Enter(TFeld::E_Objektgr_m, "1.8");
    calc.fields.E_Objektgr_m.text = "0.9";
    calc.rechner.SetGeometry(TGeometry::Exact);
    calc.rechner.Recompute();
    EXPECT_EQ(calc.Shown(TFeld::E_Objektgr_Pix), "1243");
}

// A thin lens of 100 mm forms no sharp image closer than 0.4 m (1:1); the formula's own limit
// is its 35 mm equivalent focal length.
TEST(ExactGeometry, NoSharpImageCloserThanFourFocalLengths) {
    const struct {
        TGeometry geometry;
        const char* distance;
        bool refused;
    } cases[] = {
        {TGeometry::Exact, "0.399", true},    {TGeometry::Exact, "0.400", false},
        {TGeometry::Formula, "0.399", false}, {TGeometry::Formula, "0.099", true},
        {TGeometry::Exact, "0.150", true},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry, "36", "6000", "100");
        calc.Enter(TFeld::E_Objektgr_m, "0.01");
        EXPECT_EQ(calc.rechner.ApplyField(TFeld::E_Objektentf_m, c.distance), !c.refused)
            << c.distance;
        EXPECT_EQ(calc.Shown(TFeld::E_Objektentf_m), c.refused ? "must be larger" : c.distance)
            << c.distance;
        EXPECT_EQ(calc.fields.E_Objektentf_m.color == TColor::clRed, c.refused) << c.distance;
    }
    // Measured from the pixels, a distance never comes out closer than 1:1.
    Calculator calc(TGeometry::Exact, "36", "6000", "100");
    calc.Enter(TFeld::E_Objektgr_m, "0.01");
    for (const char* pixels : {"1000", "1666.667", "3000"}) {
        calc.Enter(TFeld::E_Objektgr_Pix, pixels);
        EXPECT_GE(std::stod(calc.Shown(TFeld::E_Objektentf_m)), 0.4) << pixels;
    }
}

// The formula refuses a focal length shorter than half the sensor width (an angle over 90°);
// a thin lens takes any focal length, and refuses only a missing or zero one.
TEST(ExactGeometry, AnyPositiveFocalLengthIsTaken) {
    const struct {
        TGeometry geometry;
        const char* focal;
        const char* shown;
        const char* equivalent;
        const char* angle; // at infinity
    } cases[] = {
        {TGeometry::Formula, "2.2", "must be > 2.5", nullptr, nullptr},
        {TGeometry::Exact, "2.2", "2.20", "16", "97.300\u00B0"},
        {TGeometry::Exact, "0.5", "0.50", "4", "157.400\u00B0"},
        {TGeometry::Exact, "0", "must be > 0", nullptr, nullptr},
        {TGeometry::Exact, "", "must be > 0", nullptr, nullptr},
        {TGeometry::Formula, "", "must be > 2.5", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry, "5", "4032", c.focal);
        EXPECT_EQ(calc.Shown(TFeld::E_Brennweite_real), c.shown) << c.focal;
        if (c.equivalent) {
            EXPECT_EQ(calc.Shown(TFeld::E_Brennweite_KB), c.equivalent) << c.focal;
        }
        if (c.angle) {
            EXPECT_EQ(calc.Shown(TFeld::E_Bildwinkel), c.angle) << c.focal;
        }
    }
}

// Focal length 15 mm, 952 pixels and 0.004 m on a 22.7 mm sensor of 3072 pixels: the formula's
// distance comes out below the equivalent focal length (once negative, with an angle over
// 150°). It is refused in the field, whichever rule computed it, and the angle goes back to the
// one at infinity. By hand, through the thin lens: the image on the sensor is
// 952 × 22.7 / 3072 = 7.0346 mm, r = 4 / 7.0346 = 0.56862, D = 15 × (r + 2 + 1/r) = 64.91 mm,
// v = 15 × (1 + 1/r) = 41.379 mm and the angle 2 × atan(22.7 / 82.758) = 30.68°: the object is
// smaller than its image, closer than 1:1.
TEST(ExactGeometry, DistanceWithoutSolutionIsRefusedNotShown) {
    const struct {
        const char* name;
        TGeometry geometry;
        TFeld entered;
        const char* distance; // shown
        const char* angle;
    } cases[] = {
        {"formula, size entered", TGeometry::Formula, TFeld::E_Objektgr_m, kDistanceTooSmallText,
         "74.230°"},
        {"formula, pixels entered", TGeometry::Formula, TFeld::E_Objektgr_Pix,
         kDistanceTooSmallText, "74.230°"},
        {"exact, size entered", TGeometry::Exact, TFeld::E_Objektgr_m, "0.065", "30.680°"},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry, "22.7", "3072", "15");
        auto& f = calc.fields;
        f.E_Objektgr_Pix.text = "952";
        f.E_Objektgr_m.text = "0.004";
        calc.Enter(c.entered, f[c.entered].text);
        EXPECT_EQ(f.E_Objektentf_m.text, c.distance) << c.name;
        EXPECT_EQ(f.E_Bildwinkel.text, c.angle) << c.name;
        const bool refused = std::string(c.distance) == kDistanceTooSmallText;
        EXPECT_EQ(f.E_Objektentf_m.color == TColor::clRed, refused) << c.name;
    }
}

} // namespace

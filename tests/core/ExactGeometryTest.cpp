// The exact thin-lens relations: hand-computed results, their agreement with the documented
// formula where the two should agree, the rules switched to them, and the distance the formula
// cannot give (not larger than the equivalent focal length) refused instead of shown.

#include "ExactGeometry.h"
#include "FakeFields.h"
#include "FeldRechner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeWindowFields;

namespace {

TMesswerte Camera(double chip, double width, double focal) {
    TMesswerte m;
    m.ChipBreite = chip;
    m.Bildbreite_Pix = width;
    m.Brennweite_real = focal;
    CalcBrennweite_KB(m);
    return m;
}

// Pixels worked out by hand from p = S × K × w / (36 × (d − K)), in mm.
TEST(ExactGeometry, ClosedFormsAgainstHandComputedResults) {
    const struct {
        const char* name;
        double chip, width, focal, distance, size, pixels;
    } cases[] = {
        {"22.7 mm sensor, 100 mm, 10 m, 1.8 m", 22.7, 3072, 100, 10, 1.8, 2475.2014},
        {"full frame 45 MP, 105 mm, a 1 m bar at 10 m", 36, 8192, 105, 10, 1.0, 2414.6876},
        {"26 mm equivalent, 0.5 m at 2 m", 36, 3264, 26, 2, 0.5, 597.0956},
        {"close-up, 5 cm at 0.5 m", 22.7, 3072, 100, 0.5, 0.05, 1981.9355},
    };
    for (const auto& c : cases) {
        TMesswerte m = Camera(c.chip, c.width, c.focal);
        m.Objektentf_m = c.distance;
        m.Objektgr_m = c.size;
        CalcObjektgr_PixExact(m);
        EXPECT_NEAR(m.Objektgr_Pix, c.pixels, 1e-4) << c.name;

        m.Objektgr_Pix = c.pixels;
        m.Objektgr_m = 0;
        CalcObjektgr_mExact(m);
        EXPECT_NEAR(m.Objektgr_m / c.size, 1, 1e-7) << c.name;

        m.Objektentf_m = 0;
        m.Bildwinkel = 0;
        CalcObjektentf_mExact(m);
        EXPECT_NEAR(m.Objektentf_m / c.distance, 1, 1e-7) << c.name;
        TMesswerte atDistance = m;
        CalcBildwinkel(atDistance);
        EXPECT_EQ(m.Bildwinkel, atDistance.Bildwinkel) << c.name << ": angle for the new distance";
    }
}

// The formula uses tan(angle) where the exact relation has 2 × tan(angle / 2); with
// x = 18 × (d − K) / (K × d) that makes the formula's pixels (1 − x²) times the exact ones, so
// the two agree closely at long focal lengths and part at short ones.
TEST(ExactGeometry, FormulaIsOffByTheExpectedRatio) {
    for (double focal : {26.0, 50.0, 200.0, 600.0})
        for (double distance : {2.0, 10.0, 1000.0}) {
            TMesswerte exact = Camera(36, 6000, focal);
            exact.Objektentf_m = distance;
            exact.Objektgr_m = 1;
            CalcBildwinkel(exact);
            TMesswerte formula = exact;
            CalcObjektgr_PixExact(exact);
            CalcObjektgr_Pix(formula);
            const double k = focal, d = distance * 1000;
            const double x = 18 * (d - k) / (k * d);
            EXPECT_NEAR(formula.Objektgr_Pix / exact.Objektgr_Pix, 1 - x * x, 1e-7)
                << focal << " mm at " << distance << " m";
        }
}

TEST(ExactGeometry, NoSolutionNotLargerThanTheFocalLengthFaults) {
    TMesswerte m = Camera(36, 6000, 50);
    m.Objektentf_m = 0.04; // closer than the focal length
    m.Objektgr_m = 1;
    m.Objektgr_Pix = 100;
    const TMesswerte before = m;
    EXPECT_THROW(CalcObjektgr_PixExact(m), ArithmeticFault);
    EXPECT_THROW(CalcObjektgr_mExact(m), ArithmeticFault);
    EXPECT_EQ(m.Objektgr_Pix, before.Objektgr_Pix);
    EXPECT_EQ(m.Objektgr_m, before.Objektgr_m);
}

// The calculator on fake fields (22.7 mm sensor, 3072 pixels, 100 mm), every value typed and
// entered as the user does.
struct Calculator {
    FakeWindowFields fields;
    TFeldRechner rechner{fields.Felder(), [this] {
                             fields.E_ChipBreite.SetText("22.7");
                             fields.E_Bildbreite_Pix.SetText("3072");
                         }};
    explicit Calculator(TGeometry geometry, const char* focal = "100") {
        rechner.SetGeometry(geometry);
        rechner.ApplyField(TFeld::E_Brennweite_real, focal);
    }
    void Enter(TFeld feld, const char* text) { rechner.ApplyField(feld, text); }
};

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
         "2475"},
        {"exact: pixels when the distance is entered",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"}, {TFeld::E_Objektentf_m, "10"}},
         TFeld::E_Objektgr_Pix,
         "2475"},
        {"exact: pixels when the image width is entered",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"},
          {TFeld::E_Objektentf_m, "10"},
          {TFeld::E_Objektgr_Pix, ""},
          {TFeld::E_Bildbreite_Pix, "3072"}},
         TFeld::E_Objektgr_Pix,
         "2475"},
        {"exact: distance from the pixels",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_m, "1.8"}, {TFeld::E_Objektgr_Pix, "2475"}},
         TFeld::E_Objektentf_m,
         "10.001"},
        {"exact: distance from the size",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_Pix, "2475"}, {TFeld::E_Objektgr_m, "1.8"}},
         TFeld::E_Objektentf_m,
         "10.001"},
        {"exact: size from the pixels",
         TGeometry::Exact,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_Pix, "2475"}},
         TFeld::E_Objektgr_m,
         "1.800"},
        {"exact: size from the distance",
         TGeometry::Exact,
         {{TFeld::E_Objektgr_Pix, "2475"}, {TFeld::E_Objektentf_m, "10"}},
         TFeld::E_Objektgr_m,
         "1.800"},
        {"formula: size from the pixels",
         TGeometry::Formula,
         {{TFeld::E_Objektentf_m, "10"}, {TFeld::E_Objektgr_Pix, "2475"}},
         TFeld::E_Objektgr_m,
         "1.823"},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry);
        for (const Typed& t : c.entered)
            calc.Enter(t.field, t.text);
        EXPECT_EQ(calc.fields[c.result].text, c.shown) << c.name;
    }
}

// Focal length 15 mm, 952 pixels and 0.004 m: the formula's distance comes out below the
// equivalent focal length (once negative, with an angle over 150°). It is refused in the
// field, whichever rule computed it, and the angle goes back to the one at infinity.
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
        {"exact, size entered", TGeometry::Exact, TFeld::E_Objektgr_m, "0.032", "22.590°"},
    };
    for (const auto& c : cases) {
        Calculator calc(c.geometry, "15");
        auto& f = calc.fields;
        f.E_Objektgr_Pix.text = "952";
        f.E_Objektgr_m.text = "0.004";
        calc.Enter(c.entered, f[c.entered].text.c_str());
        EXPECT_EQ(f.E_Objektentf_m.text, c.distance) << c.name;
        EXPECT_EQ(f.E_Bildwinkel.text, c.angle) << c.name;
        const bool refused = std::string(c.distance) == kDistanceTooSmallText;
        EXPECT_EQ(f.E_Objektentf_m.color == TColor::clRed, refused) << c.name;
    }
}

} // namespace

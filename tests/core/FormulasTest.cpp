#include "Messwerte.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace quorvex;

namespace {

// The camera of the worked examples: 22.7 mm sensor, 3072 pixels, 100 mm lens.
TMesswerte Camera() {
    TMesswerte m;
    m.ChipBreite = 22.7;
    m.Bildbreite_Pix = 3072;
    m.Brennweite_real = 100;
    return m;
}

void ExpectAllFinite(const TMesswerte& m) {
    for (double q : {m.ChipBreite, m.Bildbreite_Pix, m.Brennweite_real, m.Brennweite_KB,
                     m.Objektgr_Pix, m.Objektgr_m, m.Objektentf_m, m.Bildwinkel})
        EXPECT_TRUE(std::isfinite(q));
}

} // namespace

TEST(Formulas, WorkedExampleChain) {
    TMesswerte m = Camera();
    CalcBrennweite_KB(m);
    EXPECT_NEAR(m.Brennweite_KB, 158.5903, 5e-5);
    CalcBildwinkel(m);
    EXPECT_NEAR(m.Bildwinkel, 12.9507, 5e-5);
    m.Objektentf_m = 10;
    CalcBildwinkel(m);
    EXPECT_NEAR(m.Bildwinkel, 12.7470, 5e-5);
    m.Objektgr_m = 1.8;
    CalcObjektgr_Pix(m);
    EXPECT_NEAR(m.Objektgr_Pix, 2444.32, 5e-3);

    // The three object formulas are inverses of each other.
    m.Objektgr_Pix = 2444;
    CalcObjektentf_m(m);
    EXPECT_NEAR(m.Objektentf_m, 10.0013, 5e-5);
    const double distance = m.Objektentf_m;
    m.Objektgr_m = 0;
    CalcObjektgr_m(m);
    EXPECT_NEAR(m.Objektgr_m, 1.8, 1e-9);
    EXPECT_EQ(m.Objektentf_m, distance);
}

// At 180 degrees the tangent is tan(3.1415926) = -5.358979324E-8, the small difference between
// the eight-digit pi and the angle the tangent sees: the result keeps its digits only with
// extended intermediates (plain doubles are off by about 1E5), and only with that pi.
TEST(Formulas, ExtendedPrecisionAtTheStraightAngle) {
    TMesswerte m = Camera();
    m.Bildwinkel = 180;
    m.Objektgr_m = 2444;
    m.Objektentf_m = 3.6;
    CalcObjektgr_Pix(m);
    EXPECT_NEAR(m.Objektgr_Pix, -38916863466639.0, 1000);
}

// 2 atan(1) is a right angle; divided by the eight-digit pi it is 90 (1 + 1.7058E-8) degrees.
TEST(Formulas, AngleIsInDegreesOfTheEightDigitPi) {
    TMesswerte m;
    m.Brennweite_KB = 18;
    CalcBildwinkel(m);
    EXPECT_NEAR(m.Bildwinkel, 90.0000015352, 1e-9);
}

TEST(Formulas, NegativeAngleWhenCloserThanFocalLength) {
    TMesswerte m;
    m.Brennweite_KB = 50;
    m.Objektentf_m = 0.01;
    CalcBildwinkel(m);
    EXPECT_NEAR(m.Bildwinkel, -110.44, 5e-3);
}

TEST(Formulas, FaultingStepsStoreNothing) {
    // Missing sensor width: division by zero, and 0/0 when the focal length is 0 too.
    for (double focal : {100.0, 0.0}) {
        TMesswerte m;
        m.Brennweite_real = focal;
        m.Brennweite_KB = 77;
        EXPECT_THROW(CalcBrennweite_KB(m), ArithmeticFault);
        EXPECT_EQ(m.Brennweite_KB, 77);
    }

    // CalcBildwinkel swallows its faults and keeps the angle, in both branches.
    for (double distance : {0.0, 10.0}) {
        TMesswerte m;
        m.Bildwinkel = 180;
        m.Objektentf_m = distance;
        EXPECT_NO_THROW(CalcBildwinkel(m));
        EXPECT_EQ(m.Bildwinkel, 180);
    }

    TMesswerte m = Camera();
    m.Bildwinkel = 12.95;
    m.Objektgr_m = 1.8;
    m.Objektgr_Pix = 123;
    EXPECT_THROW(CalcObjektgr_Pix(m), ArithmeticFault); // distance 0
    EXPECT_EQ(m.Objektgr_Pix, 123);

    m.Objektentf_m = 10;
    m.Bildbreite_Pix = 0;
    m.Objektgr_m = 7;
    EXPECT_THROW(CalcObjektgr_m(m), ArithmeticFault);
    EXPECT_EQ(m.Objektgr_m, 7);

    m = Camera();
    m.Bildwinkel = 0; // tangent 0
    m.Objektgr_m = 1.8;
    m.Objektentf_m = 10;
    m.Objektgr_Pix = 5;
    EXPECT_THROW(CalcObjektgr_Pix(m), ArithmeticFault);
    EXPECT_EQ(m.Objektgr_Pix, 5);
}

TEST(Formulas, ObjektentfFaultInFirstPassLeavesDistanceAndAngle) {
    TMesswerte m = Camera();
    CalcBrennweite_KB(m);
    m.Bildwinkel = 12.5;
    m.Objektentf_m = 3;
    m.Objektgr_m = 1.8;
    m.Objektgr_Pix = 0;
    EXPECT_THROW(CalcObjektentf_m(m), ArithmeticFault);
    EXPECT_EQ(m.Objektentf_m, 3);
    EXPECT_EQ(m.Bildwinkel, 12.5);
}

TEST(Formulas, ObjektentfMakesExactlyTheFixedNumberOfPasses) {
    // A slowly converging case: the result differs between 27 and 28 passes, so only the
    // exact count reproduces it.
    TMesswerte start;
    start.Bildbreite_Pix = 3072;
    start.Brennweite_KB = 100;
    start.Objektgr_m = 0.01;
    start.Objektgr_Pix = 500;
    CalcBildwinkel(start);

    auto passes = [&](int n) {
        TMesswerte m = start;
        for (int i = 0; i < n; ++i) {
            const long double t = std::tan((3.1415926L * m.Bildwinkel) / 180);
            m.Objektentf_m =
                static_cast<double>(((m.Objektgr_m / t) * m.Bildbreite_Pix) / m.Objektgr_Pix);
            CalcBildwinkel(m);
        }
        return m;
    };
    const TMesswerte after27 = passes(kObjektentfPasses - 1);
    const TMesswerte after28 = passes(kObjektentfPasses);
    ASSERT_NE(after27.Objektentf_m, after28.Objektentf_m);

    TMesswerte m = start;
    CalcObjektentf_m(m);
    EXPECT_EQ(m.Objektentf_m, after28.Objektentf_m);
    EXPECT_EQ(m.Bildwinkel, after28.Bildwinkel);
}

TEST(Formulas, OverflowFaultsInsteadOfStoringInfinity) {
    TMesswerte m = Camera();
    m.Bildwinkel = 12.95;
    m.Objektgr_m = 1e300;
    m.Objektentf_m = 1e-10;
    m.Objektgr_Pix = 42;
    EXPECT_THROW(CalcObjektgr_Pix(m), ArithmeticFault);
    EXPECT_EQ(m.Objektgr_Pix, 42);

    // Underflow is silent.
    m.Objektgr_m = 1e-300;
    m.Objektentf_m = 1e300;
    EXPECT_NO_THROW(CalcObjektgr_Pix(m));
    EXPECT_EQ(m.Objektgr_Pix, 0);
    ExpectAllFinite(m);

    TMesswerte big;
    big.Brennweite_real = DBL_MAX;
    big.ChipBreite = 1;
    EXPECT_THROW(CalcBrennweite_KB(big), ArithmeticFault);
    EXPECT_EQ(big.Brennweite_KB, 0);
}

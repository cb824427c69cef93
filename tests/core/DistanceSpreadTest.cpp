// The distance's spread against the traced thin lens (tests/data/thin-lens): the sharp zone's
// ends for full frame, APS-C, a macro, a phone and a compact, infinity beyond the hyperfocal
// distance, no zone where the values give none, and the size at the ends of a spread.

#include "DistanceSpread.h"
#include "TracedTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::ReadTracedTable;

namespace {

struct TracedZone {
    std::string name;
    double focal = 0, fNumber = 0, circle = 0, focus = 0, nearEnd = 0;
    std::optional<double> farEnd;
};

std::vector<TracedZone> TracedZones() {
    std::vector<TracedZone> zones;
    for (auto& row :
         ReadTracedTable(std::string(QUORVEX_TEST_DATA) + "/thin-lens/sharp-zone-cases.txt")) {
        TracedZone z;
        z.name = row.name;
        std::string far;
        row.rest >> z.focal >> z.fNumber >> z.circle >> z.focus >> z.nearEnd >> far;
        EXPECT_TRUE(row.rest) << z.name;
        if (far != "inf")
            z.farEnd = std::stod(far);
        zones.push_back(z);
    }
    EXPECT_GE(zones.size(), 7u) << "the traced table is missing";
    return zones;
}

// A far end near the hyperfocal distance moves much with the last digits of the blur: 1e-6.
TEST(DistanceSpread, SharpZoneIsTheTracedLens) {
    for (const TracedZone& z : TracedZones()) {
        const auto zone = SharpZone(z.focal, z.fNumber, z.circle, z.focus);
        ASSERT_TRUE(zone) << z.name;
        EXPECT_EQ(zone->source, TSpreadSource::SharpZone);
        EXPECT_NEAR(zone->nearMetres / z.nearEnd, 1, 1e-6) << z.name;
        ASSERT_EQ(zone->farMetres.has_value(), z.farEnd.has_value()) << z.name;
        if (z.farEnd) {
            EXPECT_NEAR(*zone->farMetres / *z.farEnd, 1, 1e-6) << z.name;
        }
    }
}

TEST(DistanceSpread, NoSharpZoneWhereTheValuesGiveNone) {
    const struct {
        const char* name;
        double focal, fNumber, circle, focus;
    } cases[] = {
        {"no aperture", 50, 0, 0.029, 3},
        {"no focal length", 0, 8, 0.029, 3},
        {"no distance", 50, 8, 0.029, 0},
        {"closer than four focal lengths", 50, 8, 0.029, 0.19},
        {"an aperture no wider than the circle", 5, 500, 0.029, 3},
        {"not a number", 50, NAN, 0.029, 3},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(SharpZone(c.focal, c.fNumber, c.circle, c.focus)) << c.name;
}

// An APS-C camera of 22.2 × 14.8 mm: its circle of confusion is √(22.2² + 14.8²) / 1500 =
// 0.0177874 mm. 1000 of its 3888 pixels at 34 mm, through the traced lens: 0.447959 m at
// 2.735848 m, 0.835974 m at 5.046120 m.
TEST(DistanceSpread, SizeAtTheEndsOfTheSpread) {
    EXPECT_NEAR(CircleOfConfusion(22.2, 14.8), 0.0177874, 1e-7);
    TMesswerte m;
    m.ChipBreite = 22.2;
    m.Bildbreite_Pix = 3888;
    m.Brennweite_real = 34;
    CalcBrennweite_KB(m);
    m.Objektgr_Pix = 1000;
    m.Objektentf_m = 3.545;
    const TSizeSpread sizes =
        SizeAcross(m, {TSpreadSource::SharpZone, 2.735847783, 5.046120184}, TGeometry::Exact);
    ASSERT_TRUE(sizes.smallest && sizes.largest);
    EXPECT_NEAR(*sizes.smallest, 0.447959, 1e-6);
    EXPECT_NEAR(*sizes.largest, 0.835974, 1e-6);

    const TSizeSpread toInfinity =
        SizeAcross(m, {TSpreadSource::SharpZone, 2.735847783, std::nullopt}, TGeometry::Exact);
    EXPECT_TRUE(toInfinity.smallest);
    EXPECT_FALSE(toInfinity.largest);
    const TSizeSpread typed = SizeAcross(m, {}, TGeometry::Exact);
    EXPECT_EQ(typed.distances.source, TSpreadSource::Typed);
    EXPECT_FALSE(typed.smallest || typed.largest);
    // Nikon's step: 2.9 % either side of the recorded distance.
    const TDistanceSpread step = RecordingStep(2.661, kNikonDistanceStep);
    EXPECT_NEAR(step.nearMetres, 2.583831, 1e-6);
    EXPECT_NEAR(*step.farMetres, 2.738169, 1e-6);
}

} // namespace

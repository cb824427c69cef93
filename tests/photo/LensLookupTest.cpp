// The photo's lens in the lens database installed on the system: found by the names cameras
// write, for the camera's mount, with its distortion at the photo's focal length as the
// database's files have it (the expected terms are copied from them), its projection, and
// nothing for a lens the database lacks or a focal length the lens does not have. And the
// lens names of the maker notes as the metadata library prints them.

#include "LensFacts.h"
#include "ReadPhoto.h"

#include <gtest/gtest.h>

using namespace quorvex::photo;

namespace {

struct TLensCase {
    const char* maker;
    const char* model;
    const char* lens;
    double focal;
    const char* name; // the database's (in English where it has a translation)
    const char* mount;
    DistortionModel distortion;
    std::array<double, 3> terms;
    double calibrationCrop;
};

TEST(LensLookup, DistortingLensesAreFoundWithTheirCalibration) {
    const TLensCase cases[] = {
        {"Canon",
         "Canon EOS 300D DIGITAL",
         "Canon EF-S 18-55mm f/3.5-5.6 IS",
         18,
         "Canon EF-S 18-55mm f/3.5-5.6 IS",
         "Canon EF-S",
         DistortionModel::PtLens,
         {0.00644, -0.01245, -0.0348},
         1.622},
        {"NIKON CORPORATION",
         "NIKON D40",
         "AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G ED",
         18,
         "Nikon Nikkor AF-S 18-55mm f/3.5-5.6G DX ED",
         "Nikon F AF",
         DistortionModel::PtLens,
         {0.003409, -0.019128, 0},
         1.528},
        {"NIKON CORPORATION",
         "NIKON D40",
         "Tamron SP AF 10-24mm f/3.5-4.5 Di II LD Aspherical (IF)",
         12,
         "Tamron SP AF 10-24mm f/3.5-4.5 Di II LD Aspherical (IF)",
         "Nikon F AF",
         DistortionModel::Poly3,
         {-0.03732, 0, 0},
         1.53},
    };
    for (const TLensCase& c : cases) {
        SCOPED_TRACE(c.lens);
        const LensLookup found = LensDatabaseLens(c.maker, c.model, c.lens, c.focal);
        EXPECT_EQ(found.cameraMount, c.mount);
        ASSERT_TRUE(found.lens);
        EXPECT_EQ(found.lens->name, c.name);
        EXPECT_EQ(found.lens->projection, LensProjection::Rectilinear);
        EXPECT_EQ(found.lens->focalLength, c.focal);
        EXPECT_NEAR(found.lens->calibrationCrop, c.calibrationCrop, 1e-6);
        ASSERT_TRUE(found.lens->distortion);
        EXPECT_EQ(found.lens->distortion->model, c.distortion);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(found.lens->distortion->terms[i], c.terms[i], 1e-6) << i;
    }
}

TEST(LensLookup, BetweenCalibrationsTheDistortionLiesBetween) {
    // Calibrated at 10 mm (k1 -0.02452) and 12 mm (k1 -0.03732).
    const LensLookup found =
        LensDatabaseLens("NIKON CORPORATION", "NIKON D40",
                         "Tamron SP AF 10-24mm f/3.5-4.5 Di II LD Aspherical (IF)", 11);
    ASSERT_TRUE(found.lens && found.lens->distortion);
    EXPECT_LT(found.lens->distortion->terms[0], -0.02452);
    EXPECT_GT(found.lens->distortion->terms[0], -0.03732);
}

TEST(LensLookup, FisheyesUnknownLensesAndFocalLengthsOutsideTheLens) {
    const LensLookup fisheye = LensDatabaseLens("Canon", "Canon EOS 300D DIGITAL",
                                                "Sigma 10mm f/2.8 EX DC Fisheye HSM", 10);
    ASSERT_TRUE(fisheye.lens);
    EXPECT_EQ(fisheye.lens->projection, LensProjection::FisheyeEquidistant);

    const LensLookup unknown =
        LensDatabaseLens("Canon", "Canon EOS 300D DIGITAL", "Quorvex Imaginary 23mm f/9", 23);
    EXPECT_EQ(unknown.cameraMount, "Canon EF-S") << "the camera is still known";
    EXPECT_FALSE(unknown.lens);
    EXPECT_FALSE(
        LensDatabaseLens("Canon", "Canon EOS 300D DIGITAL", "Canon EF-S 18-55mm f/3.5-5.6 IS", 200)
            .lens)
        << "a zoom of 18-55 mm took no photo at 200 mm";
    EXPECT_FALSE(LensDatabaseLens("", "", "", 18).lens);
}

TEST(LensLookup, MakerNoteLensNamesAsPrinted) {
    const std::pair<const char*, const char*> cases[] = {
        {"Canon EF-S 18-55mm f/3.5-5.6 IS", "Canon EF-S 18-55mm f/3.5-5.6 IS"},
        {"Canon EF 28-80mm f/3.5-5.6 or Sigma 28-80mm", "Canon EF 28-80mm f/3.5-5.6"},
        {"  Nikon AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G ED  ",
         "Nikon AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G ED"},
        {"(65535)", ""},
        {"254", ""},
        {"n/a", ""},
        {"Unknown", ""},
        {"", ""},
        {"Lens\x01name", ""},
    };
    for (const auto& [printed, name] : cases)
        EXPECT_EQ(LensNameFromPrinted(printed), name) << printed;
}

} // namespace

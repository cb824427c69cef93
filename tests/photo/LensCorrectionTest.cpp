// Correcting points for a lens's distortion, against this test's own model of the lens
// database's distortion: the three polynomials written out, the distortion's unit radius half
// the calibration frame's short side scaled by the two crop factors, the centre the photo's.
// Points map both ways as the model says; bars of one true length, one at the centre and one at
// the side edge, measure the same once corrected; and what the solver cannot reach is refused,
// never a number that is not one. Also which photos are corrected at all.

#include "LensCorrection.h"
#include "DistortionPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace quorvex;
using namespace quorvex::lens;
using photo::DistortionModel;

namespace {

struct TLens {
    const char* name;
    DistortionModel model;
    std::array<double, 3> terms;
    double calibrationCrop;
};

// Three lenses of the database, and a fifth-order one made up (none of the three is).
const TLens kLenses[] = {
    {"Canon EF-S 18-55mm f/3.5-5.6 IS at 18 mm",
     DistortionModel::PtLens,
     {0.00644, -0.01245, -0.0348},
     1.622},
    {"Nikon AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G ED at 18 mm",
     DistortionModel::PtLens,
     {0.003409, -0.019128, 0},
     1.528},
    {"Tamron SP AF 10-24mm at 12 mm", DistortionModel::Poly3, {-0.03732, 0, 0}, 1.53},
    {"a fifth-order lens", DistortionModel::Poly5, {-0.06, 0.012, 0}, 1.0},
};

struct TFrame {
    long width;
    long height;
    double cameraCrop;
};

const TFrame kFrames[] = {
    {600, 400, 1.6}, {601, 401, 1.525}, {400, 600, 1.0}, {3008, 2000, 1.5}, {8256, 5504, 1}};

photo::LensProfile Profile(const TLens& lens) {
    photo::LensProfile profile;
    profile.name = lens.name;
    profile.distortion = photo::LensDistortion{lens.model, lens.terms};
    profile.focalLength = 18;
    profile.realFocalLength = 18;
    profile.calibrationCrop = lens.calibrationCrop;
    profile.calibrationAspect = 1.5;
    return profile;
}

// r_d over r_u.
double Stretch(const TLens& lens, double r) {
    const auto& [a, b, c] = lens.terms;
    switch (lens.model) {
    case DistortionModel::Poly3:
        return 1 - a + a * r * r;
    case DistortionModel::Poly5:
        return 1 + a * r * r + b * r * r * r * r;
    case DistortionModel::PtLens:
        return a * r * r * r + b * r * r + c * r + 1 - a - b - c;
    }
    return 1;
}

// The database counts pixel centres: its frame is one pixel smaller than the photo's.
double UnitRadius(const TLens& lens, const TFrame& frame) {
    const double halfDiagonal = std::hypot(frame.width - 1.0, frame.height - 1.0) / 2;
    return halfDiagonal * frame.cameraCrop / lens.calibrationCrop / std::sqrt(1 + 1.5 * 1.5);
}

ImagePoint ModelDistorted(const TLens& lens, const TFrame& frame, ImagePoint u) {
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    const double unit = UnitRadius(lens, frame);
    const double r = std::hypot(u.x - cx, u.y - cy) / unit;
    const double k = Stretch(lens, r);
    return {cx + (u.x - cx) * k, cy + (u.y - cy) * k};
}

// A thousandth of a pixel, and a millionth of the photo's width in large photos: the library
// computes in single precision.
double Tolerance(const TFrame& frame) {
    return std::max(1e-3, 1.5e-6 * double(std::max(frame.width, frame.height)));
}

double Distance(ImagePoint a, ImagePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(LensCorrection, PointsMapBothWaysAsTheLensModelSays) {
    for (const TLens& lens : kLenses) {
        for (const TFrame& frame : kFrames) {
            SCOPED_TRACE(std::string(lens.name) + " on " + std::to_string(frame.width) + "x" +
                         std::to_string(frame.height));
            const auto correction =
                LensCorrection::Make(Profile(lens), frame.cameraCrop, frame.width, frame.height);
            ASSERT_TRUE(correction);
            // A grid over the whole photo, its corners and edges included.
            for (int i = 0; i <= 8; ++i) {
                for (int j = 0; j <= 8; ++j) {
                    const ImagePoint u{frame.width * i / 8.0, frame.height * j / 8.0};
                    const ImagePoint d = ModelDistorted(lens, frame, u);
                    EXPECT_LT(Distance(correction->Distorted(u), d), Tolerance(frame))
                        << u.x << ", " << u.y;
                    const std::optional<ImagePoint> back = correction->Undistorted(d);
                    ASSERT_TRUE(back) << u.x << ", " << u.y;
                    // Mapped back within the tolerance: the undistorted point within twice it.
                    EXPECT_LT(Distance(*back, u), 2 * Tolerance(frame)) << u.x << ", " << u.y;
                }
            }
        }
    }
}

TEST(LensCorrection, BarsAtTheCentreAndTheEdgeMeasureAlikeOnceCorrected) {
    const TFrame frame{600, 400, 1.6};
    for (const TLens& lens : kLenses) {
        SCOPED_TRACE(lens.name);
        const auto correction =
            LensCorrection::Make(Profile(lens), frame.cameraCrop, frame.width, frame.height);
        ASSERT_TRUE(correction);
        // Bars a tenth of the frame wide, of one true length, at the centre and the side edge.
        const double bar = 60;
        const std::pair<ImagePoint, ImagePoint> bars[] = {{{270, 200}, {330, 200}},
                                                          {{539, 200}, {599, 200}}};
        std::vector<double> shown;
        for (const auto& [from, to] : bars) {
            const ImagePoint a = ModelDistorted(lens, frame, from);
            const ImagePoint b = ModelDistorted(lens, frame, to);
            shown.push_back(Distance(a, b));
            const auto ua = correction->Undistorted(a), ub = correction->Undistorted(b);
            ASSERT_TRUE(ua && ub);
            EXPECT_NEAR(Distance(*ua, *ub) / bar, 1, 5e-5);
        }
        EXPECT_GT(std::fabs(shown[1] / shown[0] - 1), 0.01) << "the edge bar looks different";
    }
}

TEST(LensCorrection, WhatTheSolverCannotReachIsRefused) {
    // A distortion that folds back on itself beyond r = 0.6: no point drawn farther out has a
    // position on the undistorted photo.
    TLens folding{"folding", DistortionModel::Poly3, {-1.5, 0, 0}, 1.6};
    const auto correction = LensCorrection::Make(Profile(folding), 1.6, 600, 400);
    ASSERT_TRUE(correction);
    for (const ImagePoint p : {ImagePoint{600, 400}, ImagePoint{0, 0}, ImagePoint{1e9, 5},
                               ImagePoint{NAN, 5}, ImagePoint{-INFINITY, 0}}) {
        const std::optional<ImagePoint> u = correction->Undistorted(p);
        if (u) {
            EXPECT_LT(Distance(correction->Distorted(*u), p), 0.01) << p.x << ", " << p.y;
        }
        EXPECT_TRUE(!u || (std::isfinite(u->x) && std::isfinite(u->y)));
    }
    EXPECT_FALSE(correction->Undistorted({1e9, 5}));
    EXPECT_FALSE(correction->Undistorted({NAN, 5}));

    photo::LensProfile fisheye = Profile(kLenses[0]);
    fisheye.projection = photo::LensProjection::FisheyeEquisolid;
    EXPECT_FALSE(LensCorrection::Make(fisheye, 1.6, 600, 400));
    photo::LensProfile none = Profile(kLenses[0]);
    none.distortion.reset();
    EXPECT_FALSE(LensCorrection::Make(none, 1.6, 600, 400));
    EXPECT_FALSE(LensCorrection::Make(Profile(kLenses[0]), 1.6, 1, 400));
    EXPECT_FALSE(LensCorrection::Make(Profile(kLenses[0]), 0, 600, 400));
}

TEST(DistortionPlan, CorrectedOnlyWhereTheCameraDidNotAndTheFrameAllows) {
    photo::PhotoRecord camera;
    camera.maker = "Canon";
    camera.model = "Canon EOS 300D DIGITAL";
    camera.lens = "Canon EF-S 18-55mm f/3.5-5.6 IS";
    photo::LensLookup found;
    found.cameraMount = "Canon EF-S";
    found.lens = Profile(kLenses[0]);
    const FrameFacts frame{true, 29};

    struct TCase {
        const char* what;
        std::function<void(photo::PhotoRecord&, photo::LensLookup&, FrameFacts&)> change;
        DistortionState state;
        InCameraReason reason;
    };
    const TCase cases[] = {
        {"a camera's own frame", [](auto&, auto&, auto&) {}, DistortionState::Correctable,
         InCameraReason::None},
        {"a crop", [](auto&, auto&, auto& f) { f.cameraFrame = false; }, DistortionState::Cropped,
         InCameraReason::None},
        {"a phone",
         [](auto& r, auto&, auto&) {
             r.maker = "Apple";
             r.model = "iPhone 12";
         },
         DistortionState::InCamera, InCameraReason::Phone},
        {"a Samsung phone",
         [](auto& r, auto&, auto&) {
             r.maker = "samsung";
             r.model = "SM-G991B";
         },
         DistortionState::InCamera, InCameraReason::Phone},
        {"Micro Four Thirds", [](auto&, auto& l, auto&) { l.cameraMount = "Micro 4/3 System"; },
         DistortionState::InCamera, InCameraReason::MicroFourThirds},
        {"the camera's record",
         [](auto& r, auto&, auto&) {
             r.distortionCorrectedBy = "Exif.OlympusCs.DistortionCorrection";
         },
         DistortionState::InCamera, InCameraReason::Record},
        {"a fisheye by the database",
         [](auto&, auto& l, auto&) {
             l.lens->projection = photo::LensProjection::FisheyeEquidistant;
         },
         DistortionState::Fisheye, InCameraReason::None},
        {"a fisheye by its angle",
         [](auto&, auto& l, auto& f) {
             l.lens.reset();
             f.equivalentFocal = 7;
         },
         DistortionState::Fisheye, InCameraReason::None},
        {"a fisheye by its name",
         [](auto& r, auto& l, auto&) {
             l.lens.reset();
             r.lens = "Samyang 8mm f/3.5 Fish-Eye CS";
         },
         DistortionState::Fisheye, InCameraReason::None},
        {"no distortion data", [](auto&, auto& l, auto&) { l.lens->distortion.reset(); },
         DistortionState::NoProfile, InCameraReason::None},
        {"an unknown lens", [](auto&, auto& l, auto&) { l.lens.reset(); },
         DistortionState::UnknownLens, InCameraReason::None},
    };
    for (const TCase& c : cases) {
        photo::PhotoRecord record = camera;
        photo::LensLookup lookup = found;
        FrameFacts facts = frame;
        c.change(record, lookup, facts);
        const DistortionPlan plan = PlanDistortion(record, lookup, facts);
        EXPECT_EQ(plan.state, c.state) << c.what;
        EXPECT_EQ(plan.inCamera, c.reason) << c.what;
    }
}

TEST(DistortionPlan, OuterThirdOfTheFrame) {
    // 600 x 400: half diagonal 360.6, two thirds of it 240.4 from the centre (300, 200).
    EXPECT_FALSE(InOuterThird(300, 200, 600, 400));
    EXPECT_FALSE(InOuterThird(540, 200, 600, 400));
    EXPECT_TRUE(InOuterThird(541, 200, 600, 400));
    EXPECT_TRUE(InOuterThird(0, 0, 600, 400));
    EXPECT_FALSE(InOuterThird(300, 0, 600, 400));
}

} // namespace

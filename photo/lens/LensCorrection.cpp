// A lens profile rebuilt as the lens database library's lens, and its two modifiers.
//
// The library counts pixel centres: its (0, 0) is the middle of the first pixel, half a pixel
// from the photo window's origin. Its modifiers take the nominal focal length and a scale of 1,
// so that the corrected photo keeps the distortion's own unit radius: the scale the nominal
// focal length belongs to (poly3 and ptlens change the scale at the centre instead).

#include "LensCorrection.h"

#include <lensfun.h>

#include <algorithm>
#include <cmath>

namespace quorvex::lens {
namespace {

// A point mapped back must land this close to where it came from, in pixels; the library
// computes in single precision, whose steps grow with the photo's size.
constexpr double kClose = 0.001;
constexpr double kCloseForSize = 1e-6;
// Steps after the library's own solver, each correcting the point by its error mapped back.
constexpr int kRefiningSteps = 8;
// Beyond a lens's image circle no solver is trusted: a few photo widths from the centre.
constexpr double kFarthestPoint = 4;

lfDistortionModel LibraryModel(photo::DistortionModel model) {
    switch (model) {
    case photo::DistortionModel::Poly3:
        return LF_DIST_MODEL_POLY3;
    case photo::DistortionModel::Poly5:
        return LF_DIST_MODEL_POLY5;
    case photo::DistortionModel::PtLens:
        return LF_DIST_MODEL_PTLENS;
    }
    return LF_DIST_MODEL_NONE;
}

bool Finite(ImagePoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

std::unique_ptr<LensCorrection> LensCorrection::Make(const photo::LensProfile& profile,
                                                     double cameraCrop, long width, long height) {
    if (!profile.distortion || photo::IsFisheye(profile.projection) || !(cameraCrop > 0) ||
        !std::isfinite(cameraCrop) || width < 2 || height < 2 || width > (1L << 24) ||
        height > (1L << 24) || !(profile.focalLength > 0) || !(profile.calibrationCrop > 0) ||
        !(profile.calibrationAspect >= 1))
        return nullptr;
    return std::unique_ptr<LensCorrection>(new LensCorrection(profile, cameraCrop, width, height));
}

LensCorrection::LensCorrection(const photo::LensProfile& profile, double cameraCrop, long width,
                               long height)
    : lens_(std::make_unique<lfLens>()) {
    lens_->CropFactor = static_cast<float>(profile.calibrationCrop);
    lens_->AspectRatio = static_cast<float>(profile.calibrationAspect);
    lens_->Type = LF_RECTILINEAR;
    lens_->MinFocal = lens_->MaxFocal = static_cast<float>(profile.focalLength);
    lfLensCalibDistortion calibration{};
    calibration.Model = LibraryModel(profile.distortion->model);
    calibration.Focal = static_cast<float>(profile.focalLength);
    for (int i = 0; i < 3; ++i)
        calibration.Terms[i] = static_cast<float>(profile.distortion->terms[i]);
    lens_->AddCalibDistortion(&calibration);
    const auto modifier = [&](bool towardsDistorted) {
        auto made = std::make_unique<lfModifier>(lens_.get(), static_cast<float>(cameraCrop),
                                                 static_cast<int>(width), static_cast<int>(height));
        // Aperture and distance matter only to vignetting, which is not corrected here.
        made->Initialize(lens_.get(), LF_PF_F32, static_cast<float>(profile.focalLength), 8.0f,
                         1000.0f, 1.0f, LF_RECTILINEAR, LF_MODIFY_DISTORTION, towardsDistorted);
        return made;
    };
    // The library's correcting modifier gives, for a point of the corrected photo, where the lens
    // drew it; its reverse one solves for the other way.
    toDistorted_ = modifier(false);
    toUndistorted_ = modifier(true);
    span_ = std::hypot(double(width), double(height)) * kFarthestPoint;
    close_ = std::max(kClose, kCloseForSize * double(std::max(width, height)));
}

LensCorrection::~LensCorrection() = default;

ImagePoint LensCorrection::Distorted(ImagePoint undistorted) const {
    alignas(16) float result[2] = {};
    if (!toDistorted_->ApplyGeometryDistortion(static_cast<float>(undistorted.x - 0.5),
                                               static_cast<float>(undistorted.y - 0.5), 1, 1,
                                               result))
        return undistorted;
    return {double(result[0]) + 0.5, double(result[1]) + 0.5};
}

std::optional<ImagePoint> LensCorrection::Undistorted(ImagePoint distorted) const {
    if (!Finite(distorted) || std::fabs(distorted.x) > span_ || std::fabs(distorted.y) > span_)
        return std::nullopt;
    alignas(16) float result[2] = {};
    ImagePoint undistorted = distorted;
    if (toUndistorted_->ApplyGeometryDistortion(static_cast<float>(distorted.x - 0.5),
                                                static_cast<float>(distorted.y - 0.5), 1, 1,
                                                result))
        undistorted = {double(result[0]) + 0.5, double(result[1]) + 0.5};
    // The solver's answer is checked by drawing it again with the lens; where it stopped short,
    // a few steps more go on from it (a lens's distortion moves a point far less than the point
    // moves, so each step takes the remaining error down by much).
    for (int step = 0; Finite(undistorted) && step <= kRefiningSteps; ++step) {
        const ImagePoint back = Distorted(undistorted);
        if (!Finite(back))
            break;
        const double error = std::hypot(back.x - distorted.x, back.y - distorted.y);
        if (error <= close_)
            return undistorted;
        if (step == kRefiningSteps)
            break;
        undistorted.x += distorted.x - back.x;
        undistorted.y += distorted.y - back.y;
    }
    return std::nullopt;
}

} // namespace quorvex::lens

// A photo's lens in the lens database, and its distortion at the photo's focal length, for the
// calculator to correct measuring lines with.
//
// Data flow: the record's camera and lens name -> the database's camera (its mount) -> the lenses
// that fit the name and the camera's mount, best first -> the first that covers the focal length
// -> its calibration interpolated there -> LensProfile.

#include "LensDatabase.h"
#include "ReadPhoto.h"

#include <cmath>
#include <memory>
#include <string>

namespace quorvex::photo {
namespace {

LensProjection ProjectionOf(lfLensType type) {
    switch (type) {
    case LF_FISHEYE:
        return LensProjection::FisheyeEquidistant;
    case LF_PANORAMIC:
        return LensProjection::Panoramic;
    case LF_EQUIRECTANGULAR:
        return LensProjection::Equirectangular;
    case LF_FISHEYE_ORTHOGRAPHIC:
        return LensProjection::FisheyeOrthographic;
    case LF_FISHEYE_STEREOGRAPHIC:
        return LensProjection::FisheyeStereographic;
    case LF_FISHEYE_EQUISOLID:
        return LensProjection::FisheyeEquisolid;
    case LF_FISHEYE_THOBY:
        return LensProjection::FisheyeThoby;
    case LF_UNKNOWN:
    case LF_RECTILINEAR:
        break;
    }
    return LensProjection::Rectilinear;
}

std::optional<LensDistortion> DistortionAt(const lfLens& lens, double focal) {
    lfLensCalibDistortion calibration{};
    if (!lens.InterpolateDistortion(static_cast<float>(focal), calibration))
        return std::nullopt;
    LensDistortion distortion;
    switch (calibration.Model) {
    case LF_DIST_MODEL_POLY3:
        distortion.model = DistortionModel::Poly3;
        distortion.terms = {calibration.Terms[0], 0, 0};
        break;
    case LF_DIST_MODEL_POLY5:
        distortion.model = DistortionModel::Poly5;
        distortion.terms = {calibration.Terms[0], calibration.Terms[1], 0};
        break;
    case LF_DIST_MODEL_PTLENS:
        distortion.model = DistortionModel::PtLens;
        distortion.terms = {calibration.Terms[0], calibration.Terms[1], calibration.Terms[2]};
        break;
    default:
        return std::nullopt;
    }
    for (double term : distortion.terms)
        if (!std::isfinite(term))
            return std::nullopt;
    return distortion;
}

std::string NameOf(const lfLens& lens) {
    const char* maker = lf_mlstr_get(lens.Maker);
    const char* model = lf_mlstr_get(lens.Model);
    std::string name = maker ? maker : "";
    const std::string modelText = model ? model : "";
    // The database's models mostly begin with the maker already.
    if (!name.empty() && modelText.rfind(name, 0) != 0)
        name += ' ';
    else
        name.clear();
    return name + modelText;
}

// Zooms cover their range; a prime only its own focal length, within the rounding cameras write.
bool Covers(const lfLens& lens, double focal) {
    if (lens.MinFocal <= 0)
        return true;
    const double longest = lens.MaxFocal > 0 ? lens.MaxFocal : lens.MinFocal;
    return focal >= lens.MinFocal * 0.97 && focal <= longest * 1.03;
}

} // namespace

LensLookup LensDatabaseLens(std::string_view maker, std::string_view model,
                            std::string_view lensName, double focalLength) {
    LensLookup lookup;
    const lfDatabase* database = LoadedLensDatabase();
    if (!database || !(focalLength > 0))
        return lookup;
    const lfCamera* camera = nullptr;
    const TList<lfCamera> cameras = FoundCameras(maker, model);
    if (cameras && cameras[0]) {
        camera = cameras[0];
        lookup.cameraMount = camera->Mount ? camera->Mount : "";
    }
    const std::string name(lensName);
    // Without a lens name only a camera whose mount fits a single lens (a fixed lens) tells it.
    if (name.empty() && !camera)
        return lookup;
    const TList<lfLens> lenses(
        database->FindLenses(camera, nullptr, name.empty() ? nullptr : name.c_str()));
    if (!lenses)
        return lookup;
    if (name.empty() && lenses[0] && lenses[1])
        return lookup;
    for (const lfLens** candidate = lenses.get(); *candidate; ++candidate) {
        const lfLens& lens = **candidate;
        if (!Covers(lens, focalLength))
            continue;
        LensProfile profile;
        profile.name = NameOf(lens);
        profile.projection = ProjectionOf(lens.Type);
        profile.distortion = DistortionAt(lens, focalLength);
        profile.focalLength = focalLength;
        lfLensCalibRealFocal real{};
        profile.realFocalLength =
            lens.InterpolateRealFocal(static_cast<float>(focalLength), real) &&
                    std::isfinite(real.RealFocal) && real.RealFocal > 0
                ? real.RealFocal
                : focalLength;
        if (std::isfinite(lens.CropFactor) && lens.CropFactor > 0)
            profile.calibrationCrop = lens.CropFactor;
        if (std::isfinite(lens.AspectRatio) && lens.AspectRatio >= 1)
            profile.calibrationAspect = lens.AspectRatio;
        lookup.lens = std::move(profile);
        break;
    }
    return lookup;
}

} // namespace quorvex::photo

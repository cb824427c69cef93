#pragma once
// A photo's lens as the lens database describes it: its projection and its distortion at the
// focal length the photo was taken at, with the frame it was calibrated on. Plain values: the
// photo helper fills them from the database, the calculator corrects measuring lines with them
// (photo/lens/) without loading the database itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvex::photo {

// How the lens maps angles onto the sensor, in the database's order.
enum class LensProjection : std::uint8_t {
    Rectilinear,
    FisheyeEquidistant,
    Panoramic,
    Equirectangular,
    FisheyeOrthographic,
    FisheyeStereographic,
    FisheyeEquisolid,
    FisheyeThoby,
};

inline bool IsFisheye(LensProjection projection) {
    return projection != LensProjection::Rectilinear;
}

// The radial models of the database: r is the distance from the centre in units of half the
// short side of the calibration frame, u undistorted, d as the lens draws it.
enum class DistortionModel : std::uint8_t {
    Poly3 = 1,  // r_d = r_u (1 - k1 + k1 r_u²); terms k1
    Poly5 = 2,  // r_d = r_u (1 + k1 r_u² + k2 r_u⁴); terms k1, k2
    PtLens = 3, // r_d = r_u (a r_u³ + b r_u² + c r_u + 1 - a - b - c); terms a, b, c
};

// No calibration in the database comes near this; a term beyond it is not a lens's.
inline constexpr double kLargestDistortionTerm = 10;

struct LensDistortion {
    DistortionModel model = DistortionModel::Poly3;
    std::array<double, 3> terms{}; // unused ones 0
};

struct LensProfile {
    std::string name; // the database's maker and model, for the panel
    LensProjection projection = LensProjection::Rectilinear;
    // At the photo's focal length (interpolated between calibrations); none when the database
    // has no distortion calibration for the lens.
    std::optional<LensDistortion> distortion;
    double focalLength = 0;         // the nominal focal length the distortion is for, mm
    double realFocalLength = 0;     // the lens's paraxial focal length there, mm
    double calibrationCrop = 1;     // the crop factor of the camera it was calibrated on
    double calibrationAspect = 1.5; // that camera's frame, long side over short side
};

// What the lens database knows of a photo's camera and lens.
struct LensLookup {
    std::string cameraMount; // the camera's mount as the database names it; empty when unknown
    std::optional<LensProfile> lens;
};

} // namespace quorvex::photo

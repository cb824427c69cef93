#pragma once
// Where a lens's distortion moved a point of a photo, both ways, through the lens database
// library's own models, from a lens profile the photo helper sent: no database is loaded here.
//
// Data flow: LensProfile (its distortion at the photo's focal length, its calibration frame),
// the camera's crop factor and the photo's size -> an in-memory lens and two modifiers of the
// library, one for each way -> Undistorted maps a point of the photo to where a distortion-free
// lens of the same focal length would have put it, checked by mapping it back.

#include "LensProfile.h"

#include <memory>
#include <optional>

struct lfLens;
struct lfModifier;

namespace quorvex::lens {

// A point of the photo in its pixels, as the photo window counts them: 0 is the left (top) edge
// of the first pixel, the width the right edge of the last.
struct ImagePoint {
    double x = 0;
    double y = 0;
};

class LensCorrection {
  public:
    // None when the profile has no distortion, is not of a rectilinear lens, or the sizes make
    // no image; `cameraCrop` is the crop factor of the camera that took the photo.
    static std::unique_ptr<LensCorrection> Make(const photo::LensProfile& profile,
                                                double cameraCrop, long width, long height);
    ~LensCorrection();
    LensCorrection(const LensCorrection&) = delete;
    LensCorrection& operator=(const LensCorrection&) = delete;

    // Where the distortion-free lens puts the point the photo shows at `distorted`; none when
    // the library's solver did not find it (it stops after a few steps without saying so).
    std::optional<ImagePoint> Undistorted(ImagePoint distorted) const;
    // Where the lens draws the point a distortion-free lens puts at `undistorted`.
    ImagePoint Distorted(ImagePoint undistorted) const;

  private:
    LensCorrection(const photo::LensProfile& profile, double cameraCrop, long width, long height);

    std::unique_ptr<lfLens> lens_;
    std::unique_ptr<lfModifier> toUndistorted_;
    std::unique_ptr<lfModifier> toDistorted_;
    double span_ = 0;  // the farthest a point may lie from the origin, pixels
    double close_ = 0; // how near a point mapped back must come to where it came from, pixels
};

} // namespace quorvex::lens

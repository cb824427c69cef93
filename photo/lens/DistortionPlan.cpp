// The camera's own correction first (a corrected picture must not be corrected twice), then
// what the frame allows, then what the lens database knows.

#include "DistortionPlan.h"

#include "PhotoValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace quorvex::lens {
using photo::StartsWithIgnoringCase;

namespace {

// Tries each start position in turn, so the word is found anywhere in the name. Adding 7, the
// length of the shorter spelling, to the position instead of subtracting it from the unsigned size
// keeps a shorter or empty name from wrapping round.
bool MentionsFisheye(std::string_view name) {
    for (std::size_t at = 0; at + 7 <= name.size(); ++at)
        if (StartsWithIgnoringCase(name.substr(at), "fisheye") ||
            StartsWithIgnoringCase(name.substr(at), "fish-eye"))
            return true;
    return false;
}

} // namespace

bool IsPhone(const photo::PhotoRecord& record) {
    for (std::string_view maker :
         {"Apple", "Google", "Xiaomi", "OnePlus", "HUAWEI", "HONOR", "OPPO", "vivo", "motorola",
          "realme", "Nothing", "Fairphone", "HMD Global", "Nokia"})
        if (StartsWithIgnoringCase(record.maker, maker))
            return true;
    // Samsung's and Sony's phones beside their cameras.
    return (StartsWithIgnoringCase(record.maker, "samsung") &&
            StartsWithIgnoringCase(record.model, "SM-")) ||
           (StartsWithIgnoringCase(record.maker, "Sony") &&
            StartsWithIgnoringCase(record.model, "XQ-"));
}

// The first test that matches decides. Fisheye comes before the camera's own correction, so a
// phone frame with an equivalent focal length of 8 mm ends as Fisheye, not InCamera.
DistortionPlan PlanDistortion(const photo::PhotoRecord& record, const photo::LensLookup& lookup,
                              const FrameFacts& frame) {
    DistortionPlan plan;
    const auto inCamera = [&](InCameraReason reason) {
        plan.state = DistortionState::InCamera;
        plan.inCamera = reason;
        return plan;
    };
    // An equivalent focal length of 0 means unknown and must not count as short; 8.9 is a fisheye,
    // 9 is not.
    const bool fisheye =
        (lookup.lens && photo::IsFisheye(lookup.lens->projection)) ||
        MentionsFisheye(record.lens) ||
        (frame.equivalentFocal > 0 && frame.equivalentFocal < kShortestRectilinearEquivalent);
    if (fisheye) {
        plan.state = DistortionState::Fisheye;
        return plan;
    }
    if (IsPhone(record))
        return inCamera(InCameraReason::Phone);
    if (lookup.cameraMount == kMicroFourThirdsMount)
        return inCamera(InCameraReason::MicroFourThirds);
    if (!record.distortionCorrectedBy.empty())
        return inCamera(InCameraReason::Record);
    // Cropped is reported only for a lens with a distortion profile; without one the missing
    // profile is the reason given, whatever the frame.
    if (!lookup.lens)
        plan.state = DistortionState::UnknownLens;
    else if (!lookup.lens->distortion)
        plan.state = DistortionState::NoProfile;
    else if (!frame.cameraFrame)
        plan.state = DistortionState::Cropped;
    else
        plan.state = DistortionState::Correctable;
    return plan;
}

// For 6000 x 4000 the half diagonal is about 3606 and the limit about 2404: (5500, 2000), 2500
// from the centre, is outside it, while the top edge's middle, 2000 away, is not. A frame of zero
// size gives false.
bool InOuterThird(double x, double y, double width, double height) {
    const double halfDiagonal = std::hypot(width, height) / 2;
    return halfDiagonal > 0 && std::hypot(x - width / 2, y - height / 2) > halfDiagonal * 2 / 3;
}

} // namespace quorvex::lens

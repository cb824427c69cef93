#pragma once
// Whether a photo's lens distortion is to be corrected, and if not, why: the camera did it
// already, the photo is not the camera's frame, the lens is a fisheye, or the lens database
// does not know the lens's distortion.
//
// Data flow: the photo's record (its camera, lens and the camera's own correction records),
// the lens database's answer the photo helper sent, and what the calculator knows of the frame
// -> DistortionPlan, which the calculator's photo side shows in the panel and follows when it
// measures.

#include "LensProfile.h"
#include "PhotoRecord.h"

#include <string>

namespace quorvex::lens {

enum class DistortionState {
    Correctable, // the lens's profile corrects the line's ends
    InCamera,    // the camera corrected the picture itself
    Cropped,     // not the camera's frame: where the lens's centre lies is unknown
    Fisheye,     // not measured as if rectilinear
    NoProfile,   // the lens database knows the lens but not its distortion
    UnknownLens, // the lens database does not know the lens (or none is recorded)
};

enum class InCameraReason {
    None,
    Phone,           // phones correct every picture
    MicroFourThirds, // the system corrects its JPEGs by design
    Record,          // the camera's record says so (`record.distortionCorrectedBy`)
};

struct DistortionPlan {
    DistortionState state = DistortionState::UnknownLens;
    InCameraReason inCamera = InCameraReason::None;
};

struct FrameFacts {
    bool cameraFrame = true; // the photo is the camera's whole frame (perhaps scaled)
    double equivalentFocal =
        0; // the 35 mm equivalent focal length (by the diagonal), mm; 0 unknown
};

// The lens database's name of the mount whose JPEGs are always corrected.
inline constexpr const char* kMicroFourThirdsMount = "Micro 4/3 System";
// Shorter than any rectilinear lens made for the 35 mm frame: a fisheye.
inline constexpr double kShortestRectilinearEquivalent = 9;
// Wide lenses, whose distortion matters near the frame's edge.
inline constexpr double kLongestWideEquivalent = 35;

DistortionPlan PlanDistortion(const photo::PhotoRecord& record, const photo::LensLookup& lookup,
                              const FrameFacts& frame);

// Phones by their makers as Exif names them (and the models of makers who also make cameras).
bool IsPhone(const photo::PhotoRecord& record);

// Whether a point lies in the outer third of the frame: farther from the centre than two
// thirds of the half diagonal. Points in the photo window's pixels.
bool InOuterThird(double x, double y, double width, double height);

} // namespace quorvex::lens

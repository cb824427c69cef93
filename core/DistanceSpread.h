#pragma once
// Where the object may stand when the distance the calculator computes with is not certain, and
// what that makes of the size measured: a camera's recorded focus range, the step in which a
// camera records its distance, or the sharp zone of the lens (the depth of field).
//
// Data flow: the photo's measuring chooses the spread from what the photo recorded (its
// distance's source and range, the aperture) and the calculator's fields; PreviewMeasurement
// (Measuring.h) works out the size at the spread's two ends with the same pixels and geometry
// as its result, and the result line and the list show both.
//
// The sharp zone is that of an ideal thin lens of focal length f, f-number N and aperture
// A = f / N, focused at D from the sensor plane (image v behind the lens): a point whose image
// lies at v' blurs into a disc A × |v' − v| / v' on the sensor, sharp while that stays within
// the circle of confusion c. The near end's image lies at A v / (A − c), the far end's at
// A v / (A + c); each back to a distance by 1/u + 1/v' = 1/f and D' = u + v (the lens stays
// where the focus put it). The far end is
// infinity when its image would lie closer than f (beyond the hyperfocal distance).

#include "ExactGeometry.h"
#include "Messwerte.h"

#include <optional>

namespace quorvex {

enum class TSpreadSource {
    RecordedRange, // the camera recorded a range (Canon's near and far focus ends)
    RecordingStep, // the camera records its distance in steps (Nikon's lens data)
    SharpZone,     // the lens's sharp zone from the aperture, focal length and sensor
    Typed,         // the user typed the distance: its accuracy is the user's
};

struct TDistanceSpread {
    TSpreadSource source = TSpreadSource::Typed;
    double nearMetres = 0;           // from the sensor plane; unset for Typed
    std::optional<double> farMetres; // none: infinity (or unset for Typed)
};

// Nikon's lens data records the distance on a scale whose steps are 2.9 % apart.
inline constexpr double kNikonDistanceStep = 0.029;

// The circle of confusion, mm: the sensor's diagonal / 1500.
double CircleOfConfusion(double sensorWidth, double sensorHeight);

// The sharp zone of a thin lens (mm) at `fNumber` focused at `focusMetres` from the sensor
// plane, for a circle of confusion `circle` (mm); none when the values give none (missing, the
// focus closer than four focal lengths, an aperture not wider than the circle).
std::optional<TDistanceSpread> SharpZone(double focalLength, double fNumber, double circle,
                                         double focusMetres);

// The distance recorded in steps `step` apart (a fraction), as the range of its step.
TDistanceSpread RecordingStep(double metres, double step);

// The real size at the two ends of the spread, for the pixels, camera and lens of `m`.
struct TSizeSpread {
    TDistanceSpread distances;
    std::optional<double> smallest; // at the near end; none when the geometry gives none
    std::optional<double> largest;  // at the far end; none at infinity or when none is given
};
TSizeSpread SizeAcross(const TMesswerte& m, const TDistanceSpread& spread, TGeometry geometry);

} // namespace quorvex

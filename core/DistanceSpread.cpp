// The sharp zone in closed form from the thin lens, each step checked; the size at the ends of
// a spread through the calculator's own relations.

#include "DistanceSpread.h"

#include "CheckedArithmetic.h"

#include <cmath>

namespace quorvex {
namespace {

using namespace checked;

// The distance from the sensor plane, mm, of the point whose image lies `image` behind the lens
// while the lens stands `lens` in front of the sensor.
Ext DistanceOfImage(Ext f, Ext image, Ext lens) {
    return Add(Div(Mul(f, image), Sub(image, f)), lens);
}

bool Usable(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

double CircleOfConfusion(double sensorWidth, double sensorHeight) {
    return std::hypot(sensorWidth, sensorHeight) / 1500;
}

std::optional<TDistanceSpread> SharpZone(double focalLength, double fNumber, double circle,
                                         double focusMetres) {
    if (!Usable(focalLength) || !Usable(fNumber) || !Usable(circle) || !Usable(focusMetres))
        return std::nullopt;
    try {
        TMesswerte focus;
        focus.Brennweite_real = focalLength;
        focus.Objektentf_m = focusMetres;
        const Ext v = ImageDistanceExact(focus);
        const Ext f = focalLength;
        const Ext aperture = Div(f, fNumber);
        if (!(aperture > circle))
            return std::nullopt;
        TDistanceSpread zone;
        zone.source = TSpreadSource::SharpZone;
        const Ext nearImage = Div(Mul(aperture, v), Sub(aperture, circle));
        zone.nearMetres = static_cast<double>(Div(DistanceOfImage(f, nearImage, v), 1000));
        const Ext farImage = Div(Mul(aperture, v), Add(aperture, circle));
        if (farImage > f)
            zone.farMetres = static_cast<double>(Div(DistanceOfImage(f, farImage, v), 1000));
        return zone;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

TDistanceSpread RecordingStep(double metres, double step) {
    return {TSpreadSource::RecordingStep, metres * (1 - step), metres * (1 + step)};
}

TSizeSpread SizeAcross(const TMesswerte& m, const TDistanceSpread& spread, TGeometry geometry) {
    TSizeSpread sizes{spread, std::nullopt, std::nullopt};
    if (spread.source == TSpreadSource::Typed)
        return sizes;
    const auto sizeAt = [&](double metres) -> std::optional<double> {
        TMesswerte at = m;
        at.Objektentf_m = metres;
        at.Objektgr_m = 0;
        try {
            CalcBildwinkel(at, geometry);
            CalcObjektgr_m(at, geometry);
        } catch (const ArithmeticFault&) {
            return std::nullopt;
        }
        return Usable(at.Objektgr_m) ? std::optional(at.Objektgr_m) : std::nullopt;
    };
    sizes.smallest = sizeAt(spread.nearMetres);
    if (spread.farMetres)
        sizes.largest = sizeAt(*spread.farMetres);
    return sizes;
}

} // namespace quorvex

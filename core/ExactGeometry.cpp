// The thin-lens closed forms in millimetres, each step checked (CheckedArithmetic.h), and the
// choice between them and the documented formula.

#include "ExactGeometry.h"

#include "CheckedArithmetic.h"

#include <numbers>

namespace quorvex {
namespace {

using namespace checked;

Ext Sqrt(Ext value) {
    if (value < 0)
        throw ArithmeticFault("Invalid floating point operation");
    return Checked(std::sqrt(value));
}

Ext FocalLength(const TMesswerte& m) {
    if (!(m.Brennweite_real > 0))
        throw ArithmeticFault("No focal length");
    return m.Brennweite_real;
}

// r = S / s = u / v for the distance D (from the sensor plane); faults closer than 4f, where
// the lens forms no sharp image.
Ext ObjectOverImage(const TMesswerte& m) {
    const Ext f = FocalLength(m);
    const Ext d = Mul(m.Objektentf_m, 1000);
    const Ext beyond = Sub(d, Mul(4, f));
    if (beyond < 0)
        throw ArithmeticFault("No sharp image closer than four focal lengths");
    return Div(Add(Sub(d, Mul(2, f)), Sqrt(Mul(d, beyond))), Mul(2, f));
}

// The object's image on the sensor, mm.
Ext ImageOnSensor(const TMesswerte& m) {
    return Div(Mul(m.Objektgr_Pix, m.ChipBreite), m.Bildbreite_Pix);
}

// v = f × (1 + 1/r), the image's distance behind the lens.
Ext ImageDistance(Ext f, Ext r) {
    return Mul(f, Add(1, Div(1, r)));
}

// The angle of view 2 × atan(sensor width / (2v)); a fault stores nothing.
void StoreAngle(TMesswerte& m, Ext v) {
    if (!(m.ChipBreite > 0))
        throw ArithmeticFault("No sensor width");
    const Ext halfAngle = std::atan(Div(m.ChipBreite, Mul(2, v)));
    Store(m.Bildwinkel, Div(Mul(Mul(2, halfAngle), 180), std::numbers::pi_v<Ext>));
}

} // namespace

bool CloserThanSharpImage(const TMesswerte& m) {
    return m.Objektentf_m > 0 &&
           static_cast<Ext>(m.Objektentf_m) * 1000 < static_cast<Ext>(m.Brennweite_real) * 4;
}

void CalcObjektgr_PixExact(TMesswerte& m) {
    const Ext r = ObjectOverImage(m);
    const Ext sizeMm = Mul(m.Objektgr_m, 1000);
    Store(m.Objektgr_Pix, Div(Mul(sizeMm, m.Bildbreite_Pix), Mul(m.ChipBreite, r)));
}

void CalcObjektentf_mExact(TMesswerte& m) {
    const Ext f = FocalLength(m);
    const Ext r = Div(Mul(m.Objektgr_m, 1000), ImageOnSensor(m));
    Store(m.Objektentf_m, Div(Mul(f, Add(Add(r, 2), Div(1, r))), 1000));
    // The angle from r itself: an object smaller than its image (beyond 1:1, on a macro lens's
    // extension) has the distance of r's inverse, whose image lies elsewhere.
    try {
        StoreAngle(m, ImageDistance(f, r));
    } catch (const ArithmeticFault&) {
        // The angle keeps its previous value.
    }
}

void CalcObjektgr_mExact(TMesswerte& m) {
    const Ext r = ObjectOverImage(m);
    Store(m.Objektgr_m, Div(Mul(ImageOnSensor(m), r), 1000));
}

long double ImageDistanceExact(const TMesswerte& m) {
    const Ext f = FocalLength(m);
    return m.Objektentf_m == 0 ? f : ImageDistance(f, ObjectOverImage(m));
}

void CalcBildwinkelExact(TMesswerte& m) {
    try {
        StoreAngle(m, ImageDistanceExact(m));
    } catch (const ArithmeticFault&) {
        // The angle keeps its previous value, as the formula's does.
    }
}

void CalcObjektgr_Pix(TMesswerte& m, TGeometry geometry) {
    geometry == TGeometry::Exact ? CalcObjektgr_PixExact(m) : CalcObjektgr_Pix(m);
}

void CalcObjektentf_m(TMesswerte& m, TGeometry geometry) {
    geometry == TGeometry::Exact ? CalcObjektentf_mExact(m) : CalcObjektentf_m(m);
}

void CalcObjektgr_m(TMesswerte& m, TGeometry geometry) {
    geometry == TGeometry::Exact ? CalcObjektgr_mExact(m) : CalcObjektgr_m(m);
}

void CalcBildwinkel(TMesswerte& m, TGeometry geometry) {
    geometry == TGeometry::Exact ? CalcBildwinkelExact(m) : CalcBildwinkel(m);
}

bool DistanceWithoutSolution(const TMesswerte& m, TGeometry geometry) {
    if (geometry == TGeometry::Exact)
        return m.Objektentf_m != 0 && !(m.Objektentf_m > 0);
    return m.Objektentf_m != 0 && !(static_cast<Ext>(m.Objektentf_m) * 1000 > m.Brennweite_KB);
}

} // namespace quorvex

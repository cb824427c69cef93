// The thin-lens closed forms in millimetres, each step checked (CheckedArithmetic.h), and the
// choice between them and the documented formula.

#include "ExactGeometry.h"

#include "CheckedArithmetic.h"

namespace quorvex {
namespace {

using namespace checked;

// The object's distance beyond the front focal point, in mm; faults when it is not positive,
// where the thin-lens model has no image.
Ext BeyondFocus(const TMesswerte& m) {
    const Ext beyond = Sub(Mul(m.Objektentf_m, 1000), m.Brennweite_KB);
    if (!(beyond > 0))
        throw ArithmeticFault("The distance is not larger than the focal length");
    return beyond;
}

} // namespace

void CalcObjektgr_PixExact(TMesswerte& m) {
    const Ext imageWidthsOfObject =
        Mul(Mul(Mul(m.Objektgr_m, 1000), m.Brennweite_KB), m.Bildbreite_Pix);
    Store(m.Objektgr_Pix, Div(imageWidthsOfObject, Mul(36, BeyondFocus(m))));
}

void CalcObjektentf_mExact(TMesswerte& m) {
    const Ext beyond = Div(Mul(Mul(Mul(m.Objektgr_m, 1000), m.Brennweite_KB), m.Bildbreite_Pix),
                           Mul(36, m.Objektgr_Pix));
    Store(m.Objektentf_m, Div(Add(m.Brennweite_KB, beyond), 1000));
    CalcBildwinkel(m);
}

void CalcObjektgr_mExact(TMesswerte& m) {
    const Ext sizeMm =
        Div(Mul(Mul(m.Objektgr_Pix, 36), BeyondFocus(m)), Mul(m.Brennweite_KB, m.Bildbreite_Pix));
    Store(m.Objektgr_m, Div(sizeMm, 1000));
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

bool DistanceWithoutSolution(const TMesswerte& m) {
    return m.Objektentf_m != 0 && !(static_cast<Ext>(m.Objektentf_m) * 1000 > m.Brennweite_KB);
}

} // namespace quorvex

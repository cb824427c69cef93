// Optical formulas on TMesswerte: extended-precision steps, each checked before it is stored
// (CheckedArithmetic.h). The arithmetic stays in the order the formulas are written, since that
// order decides the rounding.

#include "Messwerte.h"

#include "CheckedArithmetic.h"

#include <cmath>

namespace quorvex {
namespace {

using namespace checked;

constexpr Ext kPi = 3.1415926L; // eight significant digits, as the formulas have always used

Ext Tan(Ext radians) {
    return Checked(std::tan(radians));
}

Ext TanOfDegrees(double degrees) {
    return Tan(Div(Mul(kPi, degrees), 180));
}

Ext DegreesOfRadians(Ext radians) {
    return Div(Mul(radians, 180), kPi);
}

} // namespace

void CalcBrennweite_KB(TMesswerte& m) {
    Store(m.Brennweite_KB, Div(Mul(m.Brennweite_real, 36), m.ChipBreite));
}

void CalcMinBrennweite_real(TMesswerte& m) {
    Store(m.Brennweite_real, Div(Mul(18, m.ChipBreite), 36));
}

void CalcBildwinkel(TMesswerte& m) {
    try {
        if (m.Objektentf_m == 0) {
            const Ext halfAngle = std::atan(Div(18, m.Brennweite_KB));
            Store(m.Bildwinkel, DegreesOfRadians(Mul(2, halfAngle)));
        } else {
            const Ext kb = m.Brennweite_KB;
            const Ext x = Div(Div(Div(Mul(Sub(Mul(m.Objektentf_m, 1000), kb), 36), kb),
                                  Mul(m.Objektentf_m, 1000)),
                              2);
            Store(m.Bildwinkel, DegreesOfRadians(Mul(2, std::atan(x))));
        }
    } catch (const ArithmeticFault&) {
        // The angle keeps its previous value; callers go on with it.
    }
}

void CalcObjektgr_Pix(TMesswerte& m) {
    Store(m.Objektgr_Pix, Div(Mul(Div(m.Objektgr_m, TanOfDegrees(m.Bildwinkel)), m.Bildbreite_Pix),
                              m.Objektentf_m));
}

void CalcObjektentf_m(TMesswerte& m) {
    for (int pass = 0; pass < kObjektentfPasses; ++pass) {
        Store(m.Objektentf_m,
              Div(Mul(Div(m.Objektgr_m, TanOfDegrees(m.Bildwinkel)), m.Bildbreite_Pix),
                  m.Objektgr_Pix));
        CalcBildwinkel(m);
    }
}

void CalcObjektgr_m(TMesswerte& m) {
    Store(m.Objektgr_m, Div(Mul(Mul(TanOfDegrees(m.Bildwinkel), m.Objektentf_m), m.Objektgr_Pix),
                            m.Bildbreite_Pix));
}

long double CalcGroessenVerhaeltnis(const TMesswerte& m) {
    return Div(Mul(m.Objektgr_m, 1000), Div(Mul(m.ChipBreite, m.Objektgr_Pix), m.Bildbreite_Pix));
}

} // namespace quorvex

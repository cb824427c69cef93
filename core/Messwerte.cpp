// Optical formulas on TMesswerte: extended-precision steps, each checked before it is stored.
//
// Faults are detected by explicit tests on every division and on every result rather than by
// floating-point exception flags: the flags depend on the compiler keeping the operations in
// source order around the flag reads, which GCC does not promise. The arithmetic itself stays
// in the order the formulas are written, since that order decides the rounding.

#include "Messwerte.h"

#include <cmath>

namespace quorvex {
namespace {

using Ext = long double;

constexpr Ext kPi = 3.1415926L; // eight significant digits, as the formulas have always used

Ext Checked(Ext value) {
    if (!std::isfinite(value))
        throw ArithmeticFault("Floating point overflow");
    return value;
}

Ext Mul(Ext a, Ext b) {
    return Checked(a * b);
}
Ext Sub(Ext a, Ext b) {
    return Checked(a - b);
}

Ext Div(Ext a, Ext b) {
    if (b == 0)
        throw ArithmeticFault(a == 0 ? "Invalid floating point operation"
                                     : "Floating point division by zero");
    return Checked(a / b);
}

Ext Tan(Ext radians) {
    return Checked(std::tan(radians));
}

// Rounds to double on the way into a quantity; a value beyond the double range faults and
// leaves the quantity as it was.
void Store(double& quantity, Ext value) {
    const double rounded = static_cast<double>(value);
    if (!std::isfinite(rounded))
        throw ArithmeticFault("Floating point overflow");
    quantity = rounded;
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

#pragma once
// The calculator's state and the optical formulas that connect its quantities.
//
// Data flow: the field reader stores the quantities read from the window's fields into one
// TMesswerte; the exit rules call the formulas below, which read and write that same instance;
// the field writer shows the quantities again. Every formula evaluates in 80-bit extended
// precision and rounds to double only when it stores a quantity. A step that would divide by
// zero, make an invalid operation or overflow the double it stores into raises ArithmeticFault
// and stores nothing; what earlier steps stored stays.

#include <stdexcept>

namespace quorvex {

// Raised by a formula step instead of producing an infinity or a NaN.
class ArithmeticFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// All quantities are 0 at start; 0 means "not given".
struct TMesswerte {
    double ChipBreite = 0;      // sensor width, mm
    double Bildbreite_Pix = 0;  // image width, pixels
    double Brennweite_real = 0; // real focal length, mm
    double Brennweite_KB = 0;   // 35 mm equivalent focal length, mm
    double Objektgr_Pix = 0;    // object size in the image, pixels
    double Objektgr_m = 0;      // real object size, m
    double Objektentf_m = 0;    // object distance, m
    double Bildwinkel = 0;      // horizontal angle of view, degrees
};

// Passes of the fixed-point iteration in CalcObjektentf_m; there is no convergence test.
inline constexpr int kObjektentfPasses = 28;

// Brennweite_KB := (Brennweite_real * 36) / ChipBreite. Faults when ChipBreite is 0.
void CalcBrennweite_KB(TMesswerte& m);

// Brennweite_real := (18 * ChipBreite) / 36, the shortest focal length the model accepts.
// Never faults.
void CalcMinBrennweite_real(TMesswerte& m);

// The horizontal angle of view for Brennweite_KB focused at Objektentf_m (0 = infinity).
// Swallows its own faults: on a fault Bildwinkel keeps its previous value. Negative when the
// object is closer than the 35 mm equivalent focal length.
void CalcBildwinkel(TMesswerte& m);

// Objektgr_Pix from the real size, the distance and the angle of view. May raise ArithmeticFault.
void CalcObjektgr_Pix(TMesswerte& m);

// Objektentf_m and Bildwinkel from the two object sizes, recomputed alternately
// kObjektentfPasses times. A fault ends the iteration at once and propagates.
void CalcObjektentf_m(TMesswerte& m);

// Objektgr_m from the pixel size, the distance and the angle of view. May raise ArithmeticFault.
void CalcObjektgr_m(TMesswerte& m);

// The close-up ratio: the object's real size over the size of its image on the sensor, both in
// mm, (Objektgr_m * 1000) / ((ChipBreite * Objektgr_Pix) / Bildbreite_Pix). Kept in extended
// precision; nothing is stored. Faults when Bildbreite_Pix, ChipBreite or Objektgr_Pix is 0.
long double CalcGroessenVerhaeltnis(const TMesswerte& m);

} // namespace quorvex

#pragma once
// The relation between an object's size in the image, its real size and its distance, in the two
// geometries the calculator offers.
//
// Data flow: the fields' rules (FeldRechner.cpp) and the one-pixel range (PixelSlip.cpp) call
// the relations below with the geometry the user chose; the documented formula is in
// Messwerte.h, the thin lens of the real focal length here. Both read and write one TMesswerte.
//
// Exact geometry is an ideal thin lens of the real focal length f, with the object's distance D
// counted from the sensor plane (the mark on a camera's body from which focus scales, minimum
// focus distances and recorded focus distances count): D = u + v with 1/u + 1/v = 1/f, u the
// object's distance from the lens and v the image's. With s = p × sensor width / image width,
// the object's image on the sensor, and r = S / s = u / v (lengths in mm):
//   r         = (D − 2f + √(D(D − 4f))) / (2f)     (no sharp image closer than D = 4f, r = 1)
//   real size S = s × r
//   pixels    p = S × image width / (sensor width × r)
//   distance  D = f × (r + 2 + 1/r)
//   angle of view 2 × atan(sensor width / (2v)), v = f × (1 + 1/r); at infinity v = f.
// Only the real focal length and the sensor width enter, never the 35 mm equivalent, so the
// relations hold for any sensor and any rectilinear lens, however wide.

#include "Messwerte.h"

namespace quorvex {

enum class TGeometry {
    Formula, // the documented formula, the calculator's default
    Exact,   // the thin lens of the real focal length
};

// True when the distance is given and closer than four focal lengths, where the lens forms no
// sharp image.
bool CloserThanSharpImage(const TMesswerte& m);

// Objektgr_Pix from the real size and the distance. Faults, storing nothing, when the distance
// is closer than four focal lengths.
void CalcObjektgr_PixExact(TMesswerte& m);
// Objektentf_m from the two object sizes, then Bildwinkel for that distance.
void CalcObjektentf_mExact(TMesswerte& m);
// Objektgr_m from the pixel size and the distance. Faults, storing nothing, when the distance is
// closer than four focal lengths.
void CalcObjektgr_mExact(TMesswerte& m);
// Bildwinkel for the real focal length focused at Objektentf_m (0 = infinity). As the formula's
// angle, it swallows its own faults and then keeps its previous value (no focal length, no
// sensor width, a distance without a sharp image).
void CalcBildwinkelExact(TMesswerte& m);

// v, the image's distance behind the lens in mm, for the real focal length focused at
// Objektentf_m (0 = infinity: v = f). Faults without a focal length or closer than four focal
// lengths.
long double ImageDistanceExact(const TMesswerte& m);

// The relation of `geometry`: the formula of Messwerte.h or the exact one above.
void CalcObjektgr_Pix(TMesswerte& m, TGeometry geometry);
void CalcObjektentf_m(TMesswerte& m, TGeometry geometry);
void CalcObjektgr_m(TMesswerte& m, TGeometry geometry);
void CalcBildwinkel(TMesswerte& m, TGeometry geometry);

// True when a computed distance has no solution: in the formula, not larger than the 35 mm
// equivalent focal length (the formula can give such a distance, even a negative one); in exact
// geometry, not positive.
bool DistanceWithoutSolution(const TMesswerte& m, TGeometry geometry);

} // namespace quorvex

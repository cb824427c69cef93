#pragma once
// The relation between an object's size in the image, its real size and its distance, in the two
// geometries the calculator offers.
//
// Data flow: the fields' rules (FeldRechner.cpp) and the one-pixel range (PixelSlip.cpp) call
// the three relations below with the geometry the user chose; the documented formula is in
// Messwerte.h, the exact thin-lens closed forms here. Both read and write one TMesswerte.
//
// The documented formula uses the tangent of the whole angle of view, which is close to the exact
// 2 × tan(angle / 2) for narrow angles only (1/(1 − 324/K²) too large at infinity for an
// equivalent focal length K: 15 % at 50 mm). The exact relations, with K the equivalent focal
// length, d the distance and w the image width (lengths in mm):
//   real size S = p × 36 × (d − K) / (K × w)
//   pixels    p = S × K × w / (36 × (d − K))
//   distance  d = K + S × K × w / (36 × p)

#include "Messwerte.h"

namespace quorvex {

enum class TGeometry {
    Formula, // the documented formula, the calculator's default
    Exact,   // the thin-lens closed forms
};

// Objektgr_Pix from the real size and the distance. Faults, storing nothing, when the distance
// is not larger than Brennweite_KB.
void CalcObjektgr_PixExact(TMesswerte& m);
// Objektentf_m from the two object sizes, then Bildwinkel for that distance. Always larger than
// Brennweite_KB for positive sizes.
void CalcObjektentf_mExact(TMesswerte& m);
// Objektgr_m from the pixel size and the distance. Faults, storing nothing, when the distance is
// not larger than Brennweite_KB.
void CalcObjektgr_mExact(TMesswerte& m);

// The relation of `geometry`: the formula of Messwerte.h or the exact one above.
void CalcObjektgr_Pix(TMesswerte& m, TGeometry geometry);
void CalcObjektentf_m(TMesswerte& m, TGeometry geometry);
void CalcObjektgr_m(TMesswerte& m, TGeometry geometry);

// True when a computed distance has no thin-lens solution: not larger than the 35 mm equivalent
// focal length (the documented formula can give such a distance, even a negative one).
bool DistanceWithoutSolution(const TMesswerte& m);

} // namespace quorvex

#pragma once
// How far the calculator's answer moves when the measured object is one pixel longer or shorter.
//
// Data flow: the photo window measures a length; the calculator writes it into the object size
// (pixel) and runs that field's rule; a copy of the quantities after the rule, together with what
// the rule derived, comes here. The same formulas run again on copies for the length minus and
// plus one pixel; the calculator's own quantities are never touched.

#include "ExactGeometry.h"
#include "Messwerte.h"

#include <optional>

namespace quorvex {

// What the object-size (pixel) rule derives from the pixel size.
enum class TPixelRuleResult {
    Nothing,  // neither the real size nor the distance was given
    Distance, // the real size was given: the distance follows
    RealSize, // only the distance was given: the real size follows
};

// Decided from the real size and distance as the rule read them, before it ran (it overwrites
// the one it derives, so the quantities after it cannot tell which was given).
TPixelRuleResult PixelRuleResultFor(const TMesswerte& asRead);

struct TPixelSlip {
    TPixelRuleResult result = TPixelRuleResult::Nothing;
    double value = 0; // the derived quantity as the calculator holds it (m)
    // The derived quantity for the length minus and plus one pixel, ordered low <= high. Absent
    // when a formula faults, when a length of one pixel or less leaves no smaller length, or
    // when the result itself is unknown.
    std::optional<double> low;
    std::optional<double> high;
};

// `afterRule`: the quantities after the rule ran, its Objektgr_Pix being the length it read;
// `geometry`: the one the rule used.
TPixelSlip SlipOfOnePixel(const TMesswerte& afterRule, TPixelRuleResult result,
                          TGeometry geometry = TGeometry::Formula);

} // namespace quorvex

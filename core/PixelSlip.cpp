// The one-pixel range of the object-size rule's result: the rule's own formula on copies of its
// quantities with the pixel size moved by one. Faults and non-finite or non-positive results give
// no range rather than a misleading one.

#include "PixelSlip.h"

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

bool Usable(double quantity) {
    return std::isfinite(quantity) && quantity > 0;
}

// The derived quantity for another pixel size, started from the state the rule left; the
// distance's iteration converges from there as it does from the fields' values.
std::optional<double> Derive(TMesswerte m, double pixels, TPixelRuleResult result,
                             TGeometry geometry) {
    if (!Usable(pixels))
        return std::nullopt;
    m.Objektgr_Pix = pixels;
    try {
        if (result == TPixelRuleResult::Distance) {
            CalcObjektentf_m(m, geometry);
            return Usable(m.Objektentf_m) && !DistanceWithoutSolution(m, geometry)
                       ? std::optional(m.Objektentf_m)
                       : std::nullopt;
        }
        CalcObjektgr_m(m, geometry);
        return Usable(m.Objektgr_m) ? std::optional(m.Objektgr_m) : std::nullopt;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

} // namespace

TPixelRuleResult PixelRuleResultFor(const TMesswerte& asRead) {
    if (!(asRead.Objektgr_Pix > 0))
        return TPixelRuleResult::Nothing;
    if (asRead.Objektgr_m > 0)
        return TPixelRuleResult::Distance;
    if (asRead.Objektentf_m > 0)
        return TPixelRuleResult::RealSize;
    return TPixelRuleResult::Nothing;
}

TPixelSlip SlipOfOnePixel(const TMesswerte& afterRule, TPixelRuleResult result,
                          TGeometry geometry) {
    TPixelSlip slip;
    if (result == TPixelRuleResult::Nothing)
        return slip;
    const double value =
        result == TPixelRuleResult::Distance ? afterRule.Objektentf_m : afterRule.Objektgr_m;
    if (!Usable(value) || !Usable(afterRule.Objektgr_Pix))
        return slip;
    slip.result = result;
    slip.value = value;
    const auto shorter = Derive(afterRule, afterRule.Objektgr_Pix - 1, result, geometry);
    const auto longer = Derive(afterRule, afterRule.Objektgr_Pix + 1, result, geometry);
    if (shorter && longer) {
        slip.low = std::min(*shorter, *longer);
        slip.high = std::max(*shorter, *longer);
    }
    return slip;
}

} // namespace quorvex

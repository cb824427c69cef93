// Length and mode -> a preview on copies of the fields' quantities (exact and formula), or
// Enter: object size (pixel) text -> its rule -> the derived value and its one-pixel range.

#include "Measuring.h"

#include "NumberText.h"
#include "PhotoFill.h"

namespace quorvex {
namespace {

// The derived quantity in `geometry`, from the quantities the rule would start from.
TPixelSlip Derive(TMesswerte m, TMeasureMode mode, TGeometry geometry) {
    const TPixelRuleResult result =
        mode == TMeasureMode::Size ? TPixelRuleResult::RealSize : TPixelRuleResult::Distance;
    try {
        if (mode == TMeasureMode::Size)
            CalcObjektgr_m(m, geometry);
        else
            CalcObjektentf_m(m, geometry);
    } catch (const ArithmeticFault&) {
        return {};
    }
    if (mode == TMeasureMode::Distance && DistanceWithoutSolution(m, geometry))
        return {};
    return SlipOfOnePixel(m, result, geometry);
}

} // namespace

TMeasurement PreviewMeasurement(const TFeldRechner& rechner, double pixels, TMeasureMode mode,
                                const std::optional<TDistanceSpread>& distanceSpread) {
    TMeasurement measurement;
    measurement.mode = mode;
    TMesswerte m = rechner.PeekInputs();
    // The length as the field will hold it.
    m.Objektgr_Pix = static_cast<double>(ParseNumber(MeasuredLengthText(pixels)));
    try {
        CalcBrennweite_KB(m);
    } catch (const ArithmeticFault&) {
        m.Brennweite_KB = 0;
    }
    measurement.equivalentFocalLength = m.Brennweite_KB;
    if (mode == TMeasureMode::Size) {
        if (!(m.Objektentf_m > 0)) {
            measurement.missing = TPixelRuleResult::Distance;
            return measurement;
        }
        m.Objektgr_m = 0;
    } else if (!(m.Objektgr_m > 0)) {
        measurement.missing = TPixelRuleResult::RealSize;
        return measurement;
    }
    measurement.geometry = rechner.Geometry();
    CalcBildwinkel(m, measurement.geometry); // for the distance the rule starts from
    measurement.result = Derive(m, mode, measurement.geometry);
    if (measurement.geometry == TGeometry::Formula)
        measurement.exact = Derive(m, mode, TGeometry::Exact);
    if (mode == TMeasureMode::Size && distanceSpread &&
        measurement.result.result != TPixelRuleResult::Nothing)
        measurement.spread = SizeAcross(m, *distanceSpread, measurement.geometry);
    return measurement;
}

TPixelSlip AcceptMeasurement(TFeldRechner& rechner, double pixels, TMeasureMode mode) {
    if (mode == TMeasureMode::Size)
        rechner.SetFieldText(TFeld::E_Objektgr_m, {});
    return MeasureLength(rechner, pixels);
}

TPixelSlip MeasureLength(TFeldRechner& rechner, double pixels) {
    rechner.ApplyField(TFeld::E_Objektgr_Pix, MeasuredLengthText(pixels));
    // The rule overwrites what it derives, so which one it derived is read from the quantities
    // it started from.
    return SlipOfOnePixel(rechner.Messwerte, PixelRuleResultFor(rechner.LastRead()),
                          rechner.Geometry());
}

} // namespace quorvex

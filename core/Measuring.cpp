// Length -> object size (pixel) text -> its rule -> the derived value and its one-pixel range.

#include "Measuring.h"

#include "PhotoFill.h"

namespace quorvex {

TPixelSlip MeasureLength(TFeldRechner& rechner, double pixels) {
    rechner.ApplyField(TFeld::E_Objektgr_Pix, MeasuredLengthText(pixels));
    // The rule overwrites what it derives, so which one it derived is read from the quantities
    // it started from.
    return SlipOfOnePixel(rechner.Messwerte, PixelRuleResultFor(rechner.LastRead()),
                          rechner.Geometry());
}

} // namespace quorvex

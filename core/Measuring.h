#pragma once
// Measuring in a photo: a length drawn there becomes the calculator's object size (pixel).
//
// Data flow: the photo window hands over a length in pixels; MeasureLength writes it into the
// object size (pixel) as the user's Enter would, so the field's rule derives the distance or
// the real size; the quantities the rule read and the ones it left go to SlipOfOnePixel, whose
// answer (the derived value and its range for one pixel more or less) the window shows.

#include "FeldRechner.h"
#include "PixelSlip.h"

namespace quorvex {

// Runs the object-size (pixel) rule on `pixels` (written with one decimal) and returns what it
// derived with its one-pixel range.
TPixelSlip MeasureLength(TFeldRechner& rechner, double pixels);

} // namespace quorvex

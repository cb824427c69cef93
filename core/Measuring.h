#pragma once
// Measuring in a photo: a length drawn there becomes the calculator's object size (pixel).
//
// Data flow: the photo window hands over a length in pixels and the mode the user sees (what
// Enter will compute). PreviewMeasurement works out, from the fields as they stand and on
// copies of their quantities, what Enter will give: the exact geometry's result and, while
// the calculator uses the documented formula, the formula's, each with its one-pixel range
// (PixelSlip.h), or the value the user has to type first. AcceptMeasurement is Enter: in size
// mode it empties the real size, then MeasureLength writes the length into the object size
// (pixel) as the user's Enter would, so the field's rule derives the distance or the real size.

#include "FeldRechner.h"
#include "PixelSlip.h"

#include <optional>

namespace quorvex {

// What a measurement computes.
enum class TMeasureMode {
    Size,     // the real size; the distance is known
    Distance, // the distance; the real size is known
};

// A new line computes the distance when the user typed the object size (m) since the last
// measurement (that size is used by one line: after it the distance is known); otherwise the
// size.
inline TMeasureMode ModeForNewLine(bool sizeTypedSinceLastMeasurement) {
    return sizeTypedSinceLastMeasurement ? TMeasureMode::Distance : TMeasureMode::Size;
}

struct TMeasurement {
    TMeasureMode mode = TMeasureMode::Size;
    // The quantity the mode needs and the fields lack: TPixelRuleResult::Distance for the
    // distance, RealSize for the real size, Nothing when it is there.
    TPixelRuleResult missing = TPixelRuleResult::Nothing;
    TPixelSlip exact; // exact geometry's result
    // The documented formula's result, when the calculator uses it; its result is Nothing when
    // the formula has no distance (the size too small for the pixels).
    std::optional<TPixelSlip> formula;
    double equivalentFocalLength = 0; // mm, as the fields give it
};

// What Enter will compute for `pixels` in `mode`; nothing of the calculator changes.
TMeasurement PreviewMeasurement(const TFeldRechner& rechner, double pixels, TMeasureMode mode);

// Enter: writes the length through the object-size (pixel) rule in `mode` (in size mode the
// real size is emptied first, so that the rule computes it from the distance).
void AcceptMeasurement(TFeldRechner& rechner, double pixels, TMeasureMode mode);

// Runs the object-size (pixel) rule on `pixels` (written with one decimal) and returns what it
// derived with its one-pixel range.
TPixelSlip MeasureLength(TFeldRechner& rechner, double pixels);

} // namespace quorvex

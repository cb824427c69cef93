#pragma once
// Measuring in a photo: a length drawn there becomes the calculator's object size (pixel).
//
// Data flow: the photo window hands over a length in pixels and the mode the user sees (what
// Enter will compute). PreviewMeasurement works out, from the fields as they stand and on
// copies of their quantities, what Enter will give in the calculator's geometry and, while
// the calculator uses the documented formula, exact geometry's result beside it, each with its
// one-pixel range (PixelSlip.h), or the value the user has to type first. AcceptMeasurement is
// Enter: in size mode it empties the real size, then MeasureLength writes the length into the
// object size (pixel) as the user's Enter would, so the field's rule derives the distance or
// the real size, and returns what the rule derived: the preview's result.

#include "DistanceSpread.h"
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
    TGeometry geometry = TGeometry::Exact; // the calculator's
    // What Enter will give, in the calculator's geometry; its result is Nothing when the
    // geometry has no answer (the formula's distance for a size too small for its pixels).
    TPixelSlip result;
    // Exact geometry's result beside the formula's, when the calculator uses the formula.
    std::optional<TPixelSlip> exact;
    // In size mode, the size across the distance's spread, when one was given.
    std::optional<TSizeSpread> spread;
    double equivalentFocalLength = 0; // mm, as the fields give it
};

// What Enter will compute for `pixels` in `mode`; nothing of the calculator changes. In size
// mode, `distanceSpread` is where the object may stand beside the distance the fields give.
TMeasurement PreviewMeasurement(const TFeldRechner& rechner, double pixels, TMeasureMode mode,
                                const std::optional<TDistanceSpread>& distanceSpread = {});

// Enter: writes the length through the object-size (pixel) rule in `mode` (in size mode the
// real size is emptied first, so that the rule computes it from the distance); returns what the
// rule derived, with its one-pixel range.
TPixelSlip AcceptMeasurement(TFeldRechner& rechner, double pixels, TMeasureMode mode);

// Runs the object-size (pixel) rule on `pixels` (written with one decimal) and returns what it
// derived with its one-pixel range.
TPixelSlip MeasureLength(TFeldRechner& rechner, double pixels);

} // namespace quorvex

#pragma once
// Which spread a size measured in the photo carries beside its one-pixel range: the photo's
// recorded focus range where the camera gives one, the step of a distance recorded in steps,
// else the lens's sharp zone from the recorded aperture; or, for a distance the user typed,
// that its accuracy is the user's.
//
// Data flow: measuring asks with the photo's facts and the calculator's fields before each
// preview; the spread goes into the preview (Measuring.h), whose sizes the result line and the
// list show.

#include "DistanceSpread.h"
#include "Messwerte.h"
#include "PhotoPanel.h"

#include <optional>

namespace quorvex {

// `fields`: the calculator's quantities as its fields show them. None when the fields give no
// distance, or the photo records nothing to spread it by.
std::optional<TDistanceSpread> DistanceSpreadOf(const TPhotoFacts& facts, const TMesswerte& fields);

} // namespace quorvex

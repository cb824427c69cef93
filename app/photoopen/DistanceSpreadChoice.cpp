// The photo's record and the fields -> the spread of the distance the size is measured at.

#include "DistanceSpreadChoice.h"

#include "NumberText.h"
#include "PhotoFill.h"

#include <algorithm>

namespace quorvex {
namespace {

// True when the distance field still holds the distance the photo filled in.
bool PhotosDistance(const photo::PhotoRecord& record, double fieldMetres) {
    if (!record.distance)
        return false;
    try {
        // The recorded metres take the way through text and back before the exact comparison,
        // because digits the text drops would make the raw value differ. A user who types the same
        // number is therefore treated as keeping the photo's distance.
        return static_cast<double>(ParseNumber(DistanceText(record.distance->metres))) ==
               fieldMetres;
    } catch (const ConversionError&) {
        return false;
    }
}

} // namespace

std::optional<TDistanceSpread> DistanceSpreadOf(const TPhotoFacts& facts,
                                                const TMesswerte& fields) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // distances.
    if (!(fields.Objektentf_m > 0))
        return std::nullopt;
    const photo::PhotoRecord& record = facts.record;
    if (!PhotosDistance(record, fields.Objektentf_m))
        return TDistanceSpread{};
    const photo::Distance& recorded = *record.distance;
    // A range that is empty, reversed or starts at zero is passed over, and the choice goes on to
    // the recorded step or the sharp zone.
    if (recorded.nearMetres > 0 && recorded.nearMetres < recorded.farMetres)
        return TDistanceSpread{TSpreadSource::RecordedRange, recorded.nearMetres,
                               recorded.farMetres};
    if (recorded.source == photo::DistanceSource::NikonLensData)
        return RecordingStep(fields.Objektentf_m, kNikonDistanceStep);
    const int longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    const int shortSide = std::min(facts.imageSize.width(), facts.imageSize.height());
    if (!record.fNumber || longSide <= 0 || !(fields.ChipBreite > 0))
        return std::nullopt;
    // The chip's height follows from the photo's proportions: 36 wide with 6000 x 4000 pixels
    // gives 36 * 4000 / 6000 = 24. Using long and short sides gives a portrait photo the same
    // result.
    const double circle =
        CircleOfConfusion(fields.ChipBreite, fields.ChipBreite * shortSide / longSide);
    return SharpZone(fields.Brennweite_real, *record.fNumber, circle, fields.Objektentf_m);
}

} // namespace quorvex

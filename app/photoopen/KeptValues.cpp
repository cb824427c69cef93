// What the photo gave against what the calculator holds -> the panel's line and the request.

#include "KeptValues.h"

#include "Messwerte.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace quorvex {
namespace {

// Decides which calculator values did not come from the photo and words them for the user.
// KeptAfterFill sets a flag for each such value and copies the calculator's numbers, and
// KeptValuesLine turns the flagged ones into one sentence through this list of phrases. The
// numbers are copied whether flagged or not, so only the flags tell what was kept.
QStringList Named(const TKeptValues& kept) {
    const QLocale locale;
    QStringList names;
    if (kept.camera)
        names << QCoreApplication::translate("KeptValues", "the sensor width %1 mm")
                     .arg(locale.toString(kept.sensorWidth, 'f', 2));
    if (kept.focalLength)
        names << QCoreApplication::translate("KeptValues", "the focal length %1 mm")
                     .arg(locale.toString(kept.focal, 'f', 2));
    if (kept.imageWidth)
        names << QCoreApplication::translate("KeptValues", "the image width %1 pixels")
                     .arg(locale.toString(kept.pixels, 'f', 0));
    return names;
}

} // namespace

QString KeepValuesText() {
    return QCoreApplication::translate("KeptValues", kKeepValuesText);
}

TKeptValues KeptAfterFill(const TPhotoFacts& facts, const TMesswerte& filled) {
    using Kind = photo::CameraChoice::Kind;
    TKeptValues kept;
    // Only a catalogue row or a newly added row counts as this photo's camera; any other kind
    // leaves the earlier selection in place.
    kept.camera = facts.camera.kind != Kind::CatalogueRow && facts.camera.kind != Kind::NewRow;
    kept.focalLength = !facts.record.focalLength.has_value();
    kept.imageWidth = facts.sizeContradicted;
    kept.sensorWidth = filled.ChipBreite;
    kept.focal = filled.Brennweite_real;
    kept.pixels = filled.Bildbreite_Pix;
    return kept;
}

QString KeptValuesLine(const TKeptValues& kept) {
    if (!kept.Any())
        return {};
    // Both arguments go in with one arg call, so a "%2" inside the joined phrases would not be
    // replaced. In English, a kept camera and focal length read "the sensor width 23.50 mm and the
    // focal length 50.00 mm".
    return QCoreApplication::translate("KeptValues",
                                       "Not from this photo: %1, kept from before. Type this "
                                       "photo's in the calculator, or keep them with \"%2\"")
        .arg(Named(kept).join(QCoreApplication::translate("KeptValues", " and ")),
             KeepValuesText());
}

} // namespace quorvex

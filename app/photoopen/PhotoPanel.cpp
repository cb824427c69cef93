// Photo facts -> panel lines. Numbers are written in the user's number format (QLocale).

#include "PhotoPanel.h"

#include "FrameCheck.h"
#include "PhotoFill.h"
#include "ShownText.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct TPhotoPanelTexts {
    Q_DECLARE_TR_FUNCTIONS(PhotoPanel)
};

QString Number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

// A text from the photo, shown as text (ShownText.h).
QString Text(const std::string& bytes) {
    return ShownText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString DistanceSourceText(const photo::Distance& distance) {
    using photo::DistanceSource;
    switch (distance.source) {
    case DistanceSource::ExifSubjectDistance:
        return TPhotoPanelTexts::tr("Exif subject distance");
    case DistanceSource::CanonFocusRange:
        return TPhotoPanelTexts::tr("Canon focus range %1–%2 m")
            .arg(Number(distance.nearMetres, 2), Number(distance.farMetres, 2));
    case DistanceSource::NikonLensData:
        return TPhotoPanelTexts::tr("Nikon lens data");
    case DistanceSource::OlympusFocusInfo:
        return TPhotoPanelTexts::tr("Olympus focus information");
    case DistanceSource::CasioObjectDistance:
        return TPhotoPanelTexts::tr("Casio object distance");
    case DistanceSource::MinoltaFocusDistance:
        return TPhotoPanelTexts::tr("Minolta focus distance");
    case DistanceSource::AppleFocusRange:
        return TPhotoPanelTexts::tr("Apple focus distance range %1–%2 m")
            .arg(Number(distance.nearMetres, 3), Number(distance.farMetres, 3));
    case DistanceSource::XmpSubjectDistance:
        return TPhotoPanelTexts::tr("XMP subject distance");
    case DistanceSource::XmpApproximateFocus:
        return TPhotoPanelTexts::tr("XMP approximate focus distance");
    }
    return {};
}

QString CameraLine(const photo::CameraChoice& camera, bool widthFilled) {
    using Kind = photo::CameraChoice::Kind;
    switch (camera.kind) {
    case Kind::CatalogueRow:
        return TPhotoPanelTexts::tr("Catalogue row: %1").arg(Text(camera.name));
    case Kind::NewRow:
        return TPhotoPanelTexts::tr(
                   "Not in the catalogue; added to the list for this run: %1, sensor "
                   "width %2 mm from %3 (crop factor %4) and %5")
            .arg(
                Text(camera.name), Number(camera.sensorWidth, 2),
                camera.cropFromLensDatabase ? TPhotoPanelTexts::tr("the lens database")
                                            : TPhotoPanelTexts::tr("the 35 mm equivalent"),
                Number(camera.crop, 2),
                camera.frameLongSide > 0
                    ? TPhotoPanelTexts::tr("the camera's frame of %1 × %2 pixels that Exif records")
                          .arg(camera.frameLongSide)
                          .arg(camera.frameShortSide)
                    : TPhotoPanelTexts::tr("the photo's aspect ratio"));
    case Kind::Ambiguous: {
        QStringList names;
        for (const std::string& name : camera.candidates)
            names << Text(name);
        return TPhotoPanelTexts::tr("Several catalogue cameras fit (%1) and their sensors differ: "
                                    "choose yours in the camera list")
            .arg(names.join(QStringLiteral(", ")));
    }
    case Kind::Unknown:
        break;
    }
    if (!widthFilled)
        return TPhotoPanelTexts::tr("Sensor width unknown: the camera is not in the catalogue, and "
                                    "no camera is derived for an image wider than the calculator "
                                    "takes; choose a camera with the same sensor in the list");
    return TPhotoPanelTexts::tr("Sensor width unknown: the camera is not in the catalogue and the "
                                "photo records no 35 mm equivalent; choose a camera with the same "
                                "sensor in the list");
}

// The sensor's height in mm: from the camera row's sensor width, else from the photo's 35 mm
// equivalent (the 35 mm frame's diagonal over the crop factor gives this sensor's diagonal);
// the photo's aspect ratio gives the rest. 0 when neither is known.
double SensorHeight(const TPhotoFacts& facts) {
    const photo::PhotoRecord& record = facts.record;
    const double longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    const double shortSide = std::min(facts.imageSize.width(), facts.imageSize.height());
    if (longSide <= 0)
        return 0;
    if (facts.sensorWidth > 0)
        return facts.sensorWidth * shortSide / longSide;
    if (record.focalLength && record.focalLength35) {
        const double diagonal =
            std::hypot(36.0, 24.0) * *record.focalLength / *record.focalLength35;
        return diagonal * shortSide / std::hypot(longSide, shortSide);
    }
    return 0;
}

// The angle of view across the sensor's short side, for information (the calculator's is across
// its long side): which of the upright photo's sides that is, said for a portrait, where the
// calculator's horizontal angle is the photo's vertical one.
QString ShortSideAngleLine(const TPhotoFacts& facts) {
    const double height = SensorHeight(facts);
    if (!facts.record.focalLength || height <= 0)
        return {};
    const double angle = 2 * std::atan(height / (2 * *facts.record.focalLength)) * 180 / M_PI;
    if (!std::isfinite(angle))
        return {};
    const bool portrait = facts.imageSize.height() > facts.imageSize.width();
    return TPhotoPanelTexts::tr(
               "Angle of view across the short side: %1° (focused at infinity), %2")
        .arg(Number(angle, 1), portrait
                                   ? TPhotoPanelTexts::tr("the upright photo's width; the "
                                                          "calculator's angle of view is across "
                                                          "the long side, its height")
                                   : TPhotoPanelTexts::tr("the photo's height"));
}

// What the reader could not read: the values shown come from the rest, or, with no metadata
// read at all, the photo's camera is unknown rather than unrecorded.
QStringList UnreadLines(const photo::PhotoRecord& record) {
    QStringList lines;
    for (const std::string& part : record.unread)
        lines << TPhotoPanelTexts::tr("Could not be read: %1").arg(Text(part));
    return lines;
}

// A distance recorded where Quorvex cannot read it is not the same as none recorded.
QString UnreadDistanceLine(const photo::PhotoRecord& record) {
    QStringList sources;
    for (const std::string& source : record.unreadDistances)
        sources << Text(source);
    return TPhotoPanelTexts::tr(
               "Distance: the photo records a focus distance Quorvex cannot read (%1)")
        .arg(sources.join(QStringLiteral(", ")));
}

// A raw file's embedded preview may be smaller than the sensor's full image the metadata
// declares: the image width is then the preview's, which is right for measuring in it.
QString SmallPreviewLine(const TPhotoFacts& facts) {
    const photo::PhotoRecord& record = facts.record;
    if (!facts.fromPreview || facts.imageSize.isEmpty())
        return {};
    const long full =
        std::max({record.pixelWidth, record.pixelHeight, record.exifWidth, record.exifHeight});
    const long preview = std::max(facts.imageSize.width(), facts.imageSize.height());
    if (preview >= full)
        return {};
    return TPhotoPanelTexts::tr("The embedded preview is smaller than the sensor's full image (%1 "
                                "against %2 pixels on the long side): the image width is the "
                                "preview's, right for measuring in it")
        .arg(preview)
        .arg(full);
}

// Whether the sensor's shape explains why the calculator's 35 mm equivalent differs from the
// camera's: the camera's matches the 35 mm frame's diagonal, the calculator's its width, so a
// sensor of sides other than 3:2 shifts one from the other by a known factor. Figures that differ
// otherwise (the camera's own rounding, a catalogue width that is not the camera's) or by less
// than that shift does are not explained by it.
bool ShapeExplainsTheDifference(const TPhotoFacts& facts, double camera, double calculator) {
    const photo::PhotoRecord& record = facts.record;
    const bool recorded = record.exifWidth > 0 && record.exifHeight > 0;
    const double longSide = recorded ? std::max(record.exifWidth, record.exifHeight)
                                     : std::max(facts.imageSize.width(), facts.imageSize.height());
    const double shortSide = recorded ? std::min(record.exifWidth, record.exifHeight)
                                      : std::min(facts.imageSize.width(), facts.imageSize.height());
    if (shortSide <= 0 || std::round(camera) == std::round(calculator))
        return false;
    // By the width over by the diagonal, for a sensor of this shape.
    const double factor =
        36 * std::hypot(longSide, shortSide) / (std::hypot(36.0, 24.0) * longSide);
    const double shift = camera * factor - camera;
    return std::abs(shift) >= 0.5 && (calculator - camera) * shift > 0;
}

// The camera's recorded 35 mm equivalent against the calculator's.
QString EquivalentLine(const TPhotoFacts& facts) {
    const photo::PhotoRecord& record = facts.record;
    if (!record.focalLength35)
        return {};
    QString line = TPhotoPanelTexts::tr("35 mm equivalent recorded by the camera: %1 mm (by the "
                                        "diagonal)")
                       .arg(Number(*record.focalLength35, 0));
    if (facts.calculatorEquivalent > 0) {
        line +=
            TPhotoPanelTexts::tr("; the calculator's: %1 mm (by the width: focal length × 36 mm / "
                                 "sensor width)")
                .arg(Number(facts.calculatorEquivalent, 0));
        if (ShapeExplainsTheDifference(facts, *record.focalLength35, facts.calculatorEquivalent))
            line += TPhotoPanelTexts::tr(". They differ because the sensor's sides are not 3:2");
    }
    return line;
}

// A photo that no longer has its camera's frame (FrameCheck.h) was cropped, resized or
// stitched: say what that means for the result.
QString NotAsTheCameraMadeItLine(const TPhotoFacts& facts) {
    if (!FrameChanged(facts))
        return {};
    const long longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    const long shortSide = std::min(facts.imageSize.width(), facts.imageSize.height());
    const photo::PhotoRecord& record = facts.record;
    if (longSide == facts.cameraImageWidth)
        return TPhotoPanelTexts::tr(
                   "The photo, %1 × %2 pixels, is not the size its camera recorded, "
                   "%3 × %4: it was cropped. Sizes measured in it are right")
            .arg(longSide)
            .arg(shortSide)
            .arg(std::max(record.exifWidth, record.exifHeight))
            .arg(std::min(record.exifWidth, record.exifHeight));
    return TPhotoPanelTexts::tr(
               "The photo's long side, %1 pixels, is not the camera's image width of "
               "%2 pixels: the photo may be cropped, resized or stitched. Sizes "
               "measured in it are right only if it was not resized: for a crop, "
               "type %2 as the image width, since the sensor width belongs to the "
               "camera's full image; for a resized or stitched photo the results are "
               "wrong")
        .arg(longSide)
        .arg(facts.cameraImageWidth);
}

} // namespace

bool FrameChanged(const TPhotoFacts& facts) {
    const long longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    const long shortSide = std::min(facts.imageSize.width(), facts.imageSize.height());
    const photo::PhotoRecord& record = facts.record;
    const photo::FrameSizes sizes{
        longSide, shortSide, std::max(record.exifWidth, record.exifHeight),
        std::min(record.exifWidth, record.exifHeight), facts.cameraImageWidth};
    return !facts.fromPreview && photo::JudgeFrame(sizes) == photo::FrameVerdict::Changed;
}

QStringList PhotoPanelLines(const TPhotoFacts& facts) {
    const photo::PhotoRecord& record = facts.record;
    const long longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    const bool widthFilled = !ImageWidthText(longSide).empty();
    QStringList lines;
    lines << TPhotoPanelTexts::tr("File: %1").arg(ShownText(facts.fileName));
    if (!record.hasMetadata && widthFilled)
        lines << (record.unread.empty()
                      ? TPhotoPanelTexts::tr("No metadata: only the image width was filled in")
                      : TPhotoPanelTexts::tr(
                            "Metadata not read: only the image width was filled in"));
    else if (!record.hasMetadata)
        lines << (record.unread.empty()
                      ? TPhotoPanelTexts::tr("No metadata: nothing could be filled in")
                      : TPhotoPanelTexts::tr("Metadata not read: nothing could be filled in"));
    lines << UnreadLines(record);
    if (!record.maker.empty() || !record.model.empty())
        lines
            << TPhotoPanelTexts::tr("Camera: %1")
                   .arg(Text(photo::NewCameraName(record.maker, record.model)).replace(u'_', u' '));
    if (record.hasMetadata)
        lines << CameraLine(facts.camera, widthFilled || facts.imageSize.isEmpty());
    if (!record.lens.empty())
        lines << TPhotoPanelTexts::tr("Lens: %1").arg(Text(record.lens));
    const QString preview =
        facts.fromPreview ? TPhotoPanelTexts::tr(" (the embedded preview)") : QString();
    if (!facts.imageSize.isEmpty() && widthFilled)
        lines << TPhotoPanelTexts::tr("Image: %1 × %2 pixels%3; image width %4")
                     .arg(facts.imageSize.width())
                     .arg(facts.imageSize.height())
                     .arg(preview)
                     .arg(longSide);
    else if (!facts.imageSize.isEmpty())
        lines << TPhotoPanelTexts::tr("Image: %1 × %2 pixels%3; wider than the calculator's image "
                                      "width of at most %4 pixels, so not filled in")
                     .arg(facts.imageSize.width())
                     .arg(facts.imageSize.height())
                     .arg(preview)
                     .arg(kWidestImage);
    else
        lines << TPhotoPanelTexts::tr("Image size unknown");
    if (const QString small = SmallPreviewLine(facts); !small.isEmpty())
        lines << small;
    if (record.focalLength)
        lines << TPhotoPanelTexts::tr("Focal length: %1 mm").arg(Number(*record.focalLength, 2));
    if (const QString equivalent = EquivalentLine(facts); !equivalent.isEmpty())
        lines << equivalent;
    if (record.distance)
        lines << TPhotoPanelTexts::tr("Distance: %1 m from the %2, approximate")
                     .arg(Number(record.distance->metres, 3), DistanceSourceText(*record.distance));
    else if (!record.unreadDistances.empty())
        lines << UnreadDistanceLine(record);
    else if (record.hasMetadata)
        lines << TPhotoPanelTexts::tr("Distance: not recorded");
    // Focus scales, minimum focus distances and recorded distances count from the sensor plane,
    // and so does the calculator's exact geometry.
    if (record.hasMetadata)
        lines << QString::fromUtf8(kSensorPlaneLine);
    if (const QString angle = ShortSideAngleLine(facts); !angle.isEmpty())
        lines << angle;
    if (const QString changed = NotAsTheCameraMadeItLine(facts); !changed.isEmpty())
        lines << changed;
    for (const photo::IgnoredValue& ignored : record.ignored)
        lines << TPhotoPanelTexts::tr("Ignored %1 = %2: %3")
                     .arg(Text(ignored.key), Text(ignored.value), Text(ignored.reason));
    return lines;
}

} // namespace quorvex

// Upright picture -> lines, labels and caption painted at image pixels -> PNG or JPEG.

#include "MeasuredPhoto.h"

#include "MeasurementList.h"
#include "PhotoItem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

// Paints a photo with its measured lines, their results and a caption into a new picture, and
// writes that picture to a file. RenderMeasuredPhoto works in the upright photo's pixels: first
// the photo, then each line with its ticks and label, and the caption band last, so the band
// covers whatever lies beneath it. A failed rendering travels on as a null image, which
// SaveMeasuredPhoto turns into a message. An entry without a result gets its line but no label.
QString ResultLabel(const TMeasurementEntry& entry, const QLocale& locale) {
    if (entry.result.result == TPixelRuleResult::Nothing)
        return {};
    return QStringLiteral("%1 %2 m").arg(ModeWord(entry.mode),
                                         locale.toString(entry.result.value, 'f', 3));
}

// Text on a dark box with a frame in the lines' colour, its top left at `at`, kept inside
// `bounds`.
void DrawLabel(QPainter& painter, const QString& text, QPointF at, const QRectF& bounds) {
    const QFontMetricsF metrics(painter.font());
    // A quarter of the text height on every side: text 20 pixels high gets a margin of 5 and a box
    // 30 high.
    const double pad = metrics.height() / 4;
    QRectF box(at, QSizeF(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad));
    // A box 200 wide placed at 900 in a photo 1000 wide moves back to 800. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow; a label wider
    // than the photo therefore starts at the left edge and runs out on the right.
    box.moveLeft(std::clamp(box.left(), bounds.left(),
                            std::max(bounds.left(), bounds.right() - box.width())));
    box.moveTop(std::clamp(box.top(), bounds.top(),
                           std::max(bounds.top(), bounds.bottom() - box.height())));
    painter.setPen(QPen(QColor(kMeasuredLineColour), std::max(1.0, pad / 3)));
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRect(box);
    painter.setPen(Qt::white);
    painter.drawText(box.adjusted(pad, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QString MeasuredPhotoCaption(const TMeasurementContext& context, bool exactGeometry,
                             const QLocale& locale) {
    QStringList parts;
    // An unnamed camera is left out, so the caption does not begin with a bare separator.
    if (!context.camera.isEmpty())
        parts << context.camera;
    parts << QCoreApplication::translate("MeasuredPhoto", "sensor width %1 mm")
                 .arg(locale.toString(context.sensorWidth, 'f', 2));
    parts << QCoreApplication::translate("MeasuredPhoto", "focal length %1 mm")
                 .arg(locale.toString(context.focalLength, 'f', 2));
    // The distance's source is kept in English (the measurements' CSV has it so) and shown in
    // the user's language.
    parts << QCoreApplication::translate("MeasuredPhoto", "distance %1 m (%2)")
                 .arg(locale.toString(context.distance, 'f', 3),
                      QCoreApplication::translate("MeasuredPhoto",
                                                  context.distanceSource.toLatin1().constData()));
    parts << (exactGeometry
                  ? QCoreApplication::translate("MeasuredPhoto", "exact geometry")
                  : QCoreApplication::translate("MeasuredPhoto", "the calculator's formula"));
    return parts.join(QStringLiteral(" · "));
}

QImage RenderMeasuredPhoto(const TPhotoItem& photo, QSize upright,
                           const std::vector<TMeasurementEntry>& entries, const QString& caption,
                           const QLocale& locale) {
    // The image is null when the size is empty or the memory cannot be had; it is returned before
    // a painter is opened on it.
    QImage image(upright, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels, so whatever the photo does not cover would otherwise
    // show garbage.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    photo.PaintPart(&painter, QRectF(QPointF(0, 0), QSizeF(upright)));

    // Lines and text in proportion to the photo, so that they read the same on any size.
    const double longSide = std::max(upright.width(), upright.height());
    const double width = std::max(2.0, longSide / 600);
    QFont font = painter.font();
    font.setPixelSize(int(std::max(10.0, longSide / 60)));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), QSizeF(upright));
    for (const TMeasurementEntry& entry : entries) {
        painter.setPen(QPen(QColor(kMeasuredLineColour), width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(entry.line);
        // Short ticks across each end mark where the line stops.
        const QLineF normal = entry.line.normalVector().unitVector();
        const QPointF tick = (normal.p2() - normal.p1()) * width * 3;
        painter.drawLine(QLineF(entry.line.p1() - tick, entry.line.p1() + tick));
        painter.drawLine(QLineF(entry.line.p2() - tick, entry.line.p2() + tick));
        if (const QString label = ResultLabel(entry, locale); !label.isEmpty())
            DrawLabel(painter, label, entry.line.center() + QPointF(width * 4, width * 4), bounds);
    }
    if (!caption.isEmpty()) {
        // The band is 1.6 text heights tall along the lower edge. The text is inset by half a
        // height on both sides, which is the one height taken off the width when the caption is
        // shortened.
        const QFontMetricsF metrics(painter.font());
        const QRectF band(0, upright.height() - metrics.height() * 1.6, upright.width(),
                          metrics.height() * 1.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 190));
        painter.drawRect(band);
        painter.setPen(Qt::white);
        painter.drawText(
            band.adjusted(metrics.height() / 2, 0, -metrics.height() / 2, 0),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(caption, Qt::ElideRight, band.width() - metrics.height()));
    }
    // Painting has to be finished before the image is handed to the caller.
    painter.end();
    return image;
}

bool SaveMeasuredPhoto(const QImage& image, const QString& path, QString& why) {
    // The format is chosen here and passed to the writer: "a.JPG" becomes a JPEG, and any other
    // suffix, or none, gives PNG data.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QImageWriter writer(path, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(92);
    // The null test comes first, so the writer is not asked to write an empty picture and the
    // reason below can tell the two failures apart.
    if (image.isNull() || !writer.write(image)) {
        why = image.isNull()
                  ? QCoreApplication::translate("MeasuredPhoto", "The photo is not shown yet.")
                  : writer.errorString();
        return false;
    }
    return true;
}

} // namespace quorvex

// Lines and the viewport's transform -> the kept image, redrawn whole or only for lines added
// after those it holds -> the painter.

#include "MeasuredLinesLayer.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace quorvex {

void DrawMeasuredLine(QPainter& painter, const QLineF& onScreen, bool selected) {
    painter.setPen(QPen(QColor(0, 0, 0, 120), selected ? 4.0 : 3.0));
    painter.drawLine(onScreen);
    painter.setPen(QPen(selected ? QColor(255, 140, 0) : QColor(255, 255, 255, 200),
                        selected ? 2.0 : 1.0, selected ? Qt::SolidLine : Qt::DashLine));
    painter.drawLine(onScreen);
}

void TMeasuredLinesLayer::Paint(QPainter& painter, const std::vector<QLineF>& lines,
                                const QTransform& transform, QSize size, qreal dpr) {
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    const bool sameFrame =
        image_.size() == pixels && image_.devicePixelRatio() == dpr && transform_ == transform;
    // Lines are only ever added at the end (Enter); anything else draws the image anew.
    const bool added = sameFrame && lines.size() >= drawn_.size() &&
                       std::equal(drawn_.begin(), drawn_.end(), lines.begin());
    if (!added) {
        if (image_.size() != pixels)
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(dpr);
        image_.fill(Qt::transparent);
        transform_ = transform;
        drawn_.clear();
    }
    if (drawn_.size() < lines.size()) {
        QPainter onImage(&image_);
        onImage.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = drawn_.size(); i < lines.size(); ++i)
            DrawMeasuredLine(onImage, transform.map(lines[i]), false);
        drawn_ = lines;
    }
    if (!drawn_.empty())
        painter.drawImage(QPointF(0, 0), image_);
}

} // namespace quorvex

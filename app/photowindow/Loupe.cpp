// Placement beside the cursor and painting in image coordinates scaled by eight.

#include "Loupe.h"

#include "PhotoItem.h"

#include <QPainter>

namespace quorvex {
namespace {

constexpr int kSide = TLoupe::kImagePixels * TLoupe::kMagnification;
constexpr int kGap = 24; // between the cursor and the loupe

} // namespace

TLoupe::TLoupe(QWidget* viewport) : QWidget(viewport) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kSide, kSide);
    hide();
}

void TLoupe::Follow(const TPhotoItem* photo, QPointF imagePoint, const QLineF& line,
                    QPoint cursor) {
    photo_ = photo;
    imagePoint_ = imagePoint;
    line_ = line;
    const QSize area = parentWidget()->size();
    // Above right of the cursor; mirrored to the other side where the viewport ends.
    int x = cursor.x() + kGap;
    if (x + kSide > area.width())
        x = cursor.x() - kGap - kSide;
    int y = cursor.y() - kGap - kSide;
    if (y < 0)
        y = cursor.y() + kGap;
    move(x, y);
    show();
    update();
}

void TLoupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(48, 48, 48));
    if (photo_ == nullptr)
        return;
    const QPointF centre(kSide / 2.0, kSide / 2.0);
    const QTransform imageToLoupe = QTransform::fromTranslate(-imagePoint_.x(), -imagePoint_.y()) *
                                    QTransform::fromScale(kMagnification, kMagnification) *
                                    QTransform::fromTranslate(centre.x(), centre.y());
    painter.setWorldTransform(imageToLoupe);
    const QRectF shown(imagePoint_ - QPointF(kImagePixels / 2.0, kImagePixels / 2.0),
                       QSizeF(kImagePixels, kImagePixels));
    photo_->PaintPart(&painter, shown);

    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 220, 0, 160), 1));
    painter.drawLine(imageToLoupe.map(line_));
    // The cross-hair leaves its centre open so the pixel under it stays visible.
    const double open = kMagnification / 2.0 + 2, reach = kSide / 2.0;
    painter.setPen(QPen(Qt::black, 3));
    for (int pass = 0; pass < 2; ++pass) {
        painter.drawLine(centre + QPointF(-reach, 0), centre + QPointF(-open, 0));
        painter.drawLine(centre + QPointF(open, 0), centre + QPointF(reach, 0));
        painter.drawLine(centre + QPointF(0, -reach), centre + QPointF(0, -open));
        painter.drawLine(centre + QPointF(0, open), centre + QPointF(0, reach));
        painter.setPen(QPen(Qt::white, 1));
    }
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace quorvex

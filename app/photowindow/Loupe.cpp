// Placement beside the cursor and painting in image coordinates scaled by the magnification.

#include "Loupe.h"

#include "PhotoItem.h"

#include <QPainter>

#include <algorithm>

namespace quorvex {
namespace {

constexpr int kGap = 24; // between the cursor and the loupe

} // namespace

double TLoupe::MagnificationFor(double viewZoom) {
    return std::max(kLeastMagnification, kOverView * viewZoom);
}

TLoupe::TLoupe(QWidget* viewport) : QWidget(viewport) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kSide, kSide);
    hide();
}

void TLoupe::Follow(const TPhotoItem* photo, QPointF imagePoint, const QLineF& line, QPoint cursor,
                    double viewZoom) {
    photo_ = photo;
    imagePoint_ = imagePoint;
    line_ = line;
    magnification_ = MagnificationFor(viewZoom);
    const QSize area = parentWidget()->size();
    const int side = std::max(1, std::min({kSide, area.width(), area.height()}));
    resize(side, side);
    // Above right of the cursor; mirrored to the other side where the viewport ends; never
    // beyond the viewport, which would clip it.
    int x = cursor.x() + kGap;
    if (x + side > area.width())
        x = cursor.x() - kGap - side;
    int y = cursor.y() - kGap - side;
    if (y < 0)
        y = cursor.y() + kGap;
    move(std::clamp(x, 0, area.width() - side), std::clamp(y, 0, area.height() - side));
    show();
    update();
}

void TLoupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(48, 48, 48));
    if (photo_ == nullptr)
        return;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QTransform imageToLoupe = QTransform::fromTranslate(-imagePoint_.x(), -imagePoint_.y()) *
                                    QTransform::fromScale(magnification_, magnification_) *
                                    QTransform::fromTranslate(centre.x(), centre.y());
    painter.setWorldTransform(imageToLoupe);
    const double imagePixels = width() / magnification_;
    const QRectF shown(imagePoint_ - QPointF(imagePixels / 2.0, imagePixels / 2.0),
                       QSizeF(imagePixels, imagePixels));
    photo_->PaintPart(&painter, shown);

    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 220, 0, 160), 1));
    painter.drawLine(imageToLoupe.map(line_));
    // The cross-hair leaves its centre open so the pixel under it stays visible.
    const double open = magnification_ / 2.0 + 2, reach = width() / 2.0;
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

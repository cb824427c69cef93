// Painting straight from the decoded images: no pixmap copy, no rotated copy. The painter's
// transform carries an image's own pixels to the scene, so the orientation costs nothing.

#include "PhotoItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace quorvex {

TPhotoItem::TPhotoItem(const TPhotoGeometry& geometry) : geometry_(geometry) {
    setFlag(ItemUsesExtendedStyleOption);
}

void TPhotoItem::AddImage(const QImage& image, double scale) {
    prepareGeometryChange();
    levels_.push_back({image, scale});
    std::sort(levels_.begin(), levels_.end(),
              [](const TLevel& a, const TLevel& b) { return a.scale < b.scale; });
    update();
}

bool TPhotoItem::HasFullResolution() const {
    return !levels_.empty() && levels_.back().scale >= 1;
}

QRectF TPhotoItem::boundingRect() const {
    return QRectF(QPointF(0, 0), geometry_.upright);
}

void TPhotoItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    PaintPart(painter, option->exposedRect);
}

void TPhotoItem::PaintPart(QPainter* painter, const QRectF& exposed) const {
    if (levels_.empty())
        return;
    const QTransform& sceneToDevice = painter->worldTransform();
    // Device pixels per scene (full-resolution) pixel; the orientation does not change lengths.
    const double zoom = std::sqrt(std::abs(sceneToDevice.determinant()));
    auto level = std::find_if(levels_.begin(), levels_.end(),
                              [zoom](const TLevel& l) { return l.scale >= zoom * 0.999; });
    if (level == levels_.end())
        --level;

    const QTransform levelToScene =
        QTransform::fromScale(1 / level->scale, 1 / level->scale) * geometry_.storedToUpright;
    const QRectF visible = exposed & boundingRect();
    const QRect source = levelToScene.inverted()
                             .mapRect(visible)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1)
                             .intersected(level->image.rect());
    if (source.isEmpty())
        return;
    painter->save();
    // Beyond 100 % every image pixel stays a sharp square, so that edges can be placed.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
    painter->setWorldTransform(levelToScene * sceneToDevice);
    painter->drawImage(source.topLeft(), level->image, source);
    painter->restore();
}

} // namespace quorvex

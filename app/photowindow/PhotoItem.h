#pragma once
// The photo as one item of the measuring scene, whose coordinates are the upright image's
// pixels at full resolution.
//
// Data flow: the window hands over the geometry once the header is read, then each decoded image
// (reduced first, full resolution last); painting picks the smallest image that still has at
// least one pixel per screen pixel, maps it through its scale and the orientation into the
// scene, and draws only the exposed part. The loupe paints through the same function.

#include "PhotoGeometry.h"

#include <QGraphicsItem>
#include <QImage>

#include <vector>

namespace quorvex {

class TPhotoItem : public QGraphicsItem {
  public:
    explicit TPhotoItem(const TPhotoGeometry& geometry);

    void AddImage(const QImage& image, double scale);
    bool HasImage() const { return !levels_.empty(); }
    bool HasFullResolution() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Draws the scene rectangle `exposed` with the painter's current transform (scene to
    // device): smooth below one image pixel per device pixel, blocky above it.
    void PaintPart(QPainter* painter, const QRectF& exposed) const;

  private:
    struct TLevel {
        QImage image;
        double scale; // image width over the stored width
    };
    TPhotoGeometry geometry_;
    std::vector<TLevel> levels_; // ascending scale
};

} // namespace quorvex

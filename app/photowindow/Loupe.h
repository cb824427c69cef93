#pragma once
// The magnifier that follows a line end while it is dragged: 32 × 32 image pixels at 8 times,
// with a cross-hair on the end's exact (fractional) position.
//
// Data flow: the measuring view moves it over its viewport and tells it the end's image point
// and the line; it paints the photo through TPhotoItem::PaintPart, so it shows the full
// resolution as soon as it is decoded.

#include <QLineF>
#include <QWidget>

namespace quorvex {

class TPhotoItem;

class TLoupe : public QWidget {
  public:
    static constexpr int kImagePixels = 32;
    static constexpr int kMagnification = 8;

    explicit TLoupe(QWidget* viewport);

    // Shows the image around `imagePoint` next to `cursor` (viewport coordinates), keeping
    // inside the viewport and off the cursor.
    void Follow(const TPhotoItem* photo, QPointF imagePoint, const QLineF& line, QPoint cursor);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TPhotoItem* photo_ = nullptr;
    QPointF imagePoint_;
    QLineF line_;
};

} // namespace quorvex

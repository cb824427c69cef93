#pragma once
// The magnifier that follows a line end while it is dragged: a square of 256 screen pixels
// magnifying four times the view's own zoom, and at least eight screen pixels to an image pixel,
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
    static constexpr int kSide = 256;                // screen pixels, where the viewport has room
    static constexpr double kLeastMagnification = 8; // screen pixels to an image pixel
    static constexpr double kOverView = 4;           // times the view's zoom

    // Screen pixels to an image pixel in the loupe for a view at `viewZoom`.
    static double MagnificationFor(double viewZoom);

    explicit TLoupe(QWidget* viewport);

    // Shows the image around `imagePoint` next to `cursor` (viewport coordinates), wholly
    // inside the viewport and off the cursor where the viewport has room for both.
    void Follow(const TPhotoItem* photo, QPointF imagePoint, const QLineF& line, QPoint cursor,
                double viewZoom);
    double Magnification() const { return magnification_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TPhotoItem* photo_ = nullptr;
    QPointF imagePoint_;
    QLineF line_;
    double magnification_ = kLeastMagnification;
};

} // namespace quorvex

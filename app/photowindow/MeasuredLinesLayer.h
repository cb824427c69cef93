#pragma once
// The photo's measured lines as the view shows them, drawn once into an image of the viewport
// and kept: a paint (a line's end moved, the loupe, a scroll bar) blits the part it repaints,
// and a line added, as Enter adds one, is drawn alone onto the image. Only another zoom, scroll
// position or size, or a line changed or removed, draws them all again.
//
// Data flow: the view hands the lines (image coordinates, the selected one left out) with its
// viewport transform at each paint -> the kept image, brought up to date -> the painter.

#include <QImage>
#include <QLineF>
#include <QTransform>

#include <vector>

class QPainter;

namespace quorvex {

// One measured line in viewport pixels: a dark halo under a line, orange and solid when it is
// the selected one, else white and dashed. Both the image and the selected line drawn live use it.
void DrawMeasuredLine(QPainter& painter, const QLineF& onScreen, bool selected);

class TMeasuredLinesLayer {
  public:
    // Draws `lines` through `transform` (image to viewport) onto `painter`, which paints a
    // viewport of `size` logical pixels at `dpr` device pixels each, with no transform.
    void Paint(QPainter& painter, const std::vector<QLineF>& lines, const QTransform& transform,
               QSize size, qreal dpr);

  private:
    QImage image_;
    QTransform transform_;
    std::vector<QLineF> drawn_; // in image coordinates, in the order drawn
};

} // namespace quorvex

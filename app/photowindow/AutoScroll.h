#pragma once
// Scrolling while a line end is dragged to or past the edge of the zoomed view, so that a line
// longer than the view can be drawn in one drag.
//
// Data flow: the measuring view passes each drag position (viewport coordinates) to Track; a
// timer scrolls the view towards the edge the position is near or beyond, faster the further
// out it is, and calls `moved` with the same position after each step, so that the dragged end
// follows the image under the still mouse. Stop ends it with the drag.

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

class QAbstractScrollArea;

namespace quorvex {

class TAutoScroll final : public QObject {
  public:
    TAutoScroll(QAbstractScrollArea& view, std::function<void(QPointF)> moved);

    void Track(QPointF viewportPos);
    void Stop();
    bool Active() const { return timer_.isActive(); }
    // One step as the timer takes it, or none while stopped: lets the steps be taken one by one
    // where waiting for the timer would make their number depend on the machine's speed.
    void Tick();

    // The scroll step in screen pixels for a position in a viewport of `size`: none inside the
    // edge band, growing with the distance into and past it.
    static QPoint StepFor(QPointF viewportPos, QSize size);

  private:
    void Step();

    QAbstractScrollArea& view_;
    std::function<void(QPointF)> moved_;
    QTimer timer_;
    QPointF pos_;
};

} // namespace quorvex

#pragma once
// The photo with its measuring line: zoom, pan, and a line whose ends are image points.
//
// Data flow: the window gives the view a TPhotoItem; the user's mouse and keys change the view's
// scale and scroll position or the line. Every event position goes through the inverted
// viewport transform as a floating-point point; above 100 % an end goes to the nearest pixel
// edge, below it keeps its fraction of an image pixel; ends are clamped to the image.
// LineChanged reports each change, LineStarted a new line drawn.

#include "MeasuredLinesLayer.h"

#include <QGraphicsView>
#include <QLineF>

#include <optional>
#include <vector>

namespace quorvex {

class TAutoScroll;
class TLoupe;
class TPhotoItem;

class TMeasureView : public QGraphicsView {
    Q_OBJECT
  public:
    explicit TMeasureView(QWidget* parent = nullptr);

    // Shows this photo (the view takes it over), fitted, without a line; nullptr shows nothing.
    void SetPhoto(TPhotoItem* photo);
    TPhotoItem* Photo() const { return photo_; }

    // Screen pixels per image pixel; 1 is 100 % (device pixels on a high-density screen).
    double Zoom() const;
    void SetZoom(double zoom); // keeps the point at the view's centre
    void Fit();                // the whole photo, following the window's size until zoomed

    std::optional<QLineF> Line() const { return line_; }
    // The end the arrow keys move: the one dragged last; Tab selects the other.
    bool StartSelected() const { return startSelected_; }
    // The image point under the mouse, while it is over the photo.
    std::optional<QPointF> Pointer() const { return pointer_; }
    // Whether an end is being dragged or was just moved with the keys.
    bool Adjusting() const { return drag_ == TDrag::Start || drag_ == TDrag::End || keyed_; }
    // Sets the line's ends (image pixels, clamped), as a drag between them does.
    void SetLine(QPointF start, QPointF end);
    // The image point under a viewport position, clamped to the image, and the reverse.
    QPointF ImagePointAt(QPointF viewportPos) const;
    QPointF ViewportPointOf(QPointF imagePoint) const;
    // The photo's measured lines, drawn under the line being measured; `selected` (an index,
    // or -1) stands out.
    void SetMeasuredLines(std::vector<QLineF> lines, int selected);
    const std::vector<QLineF>& MeasuredLines() const { return measured_; }
    // A text shown in the middle of the view while the photo has no picture yet; empty: none.
    void SetPlaceholder(const QString& text);
    const QString& Placeholder() const { return placeholder_; }
    // Esc during a drag: the line goes back to where the drag found it. False when no line
    // end was being dragged.
    bool CancelDrag();
    // The view scrolls by itself while an end is dragged at or past its edge.
    bool AutoScrolling() const;
    // One step of that scrolling, as its timer takes it; none while it does not run.
    void StepAutoScroll();

  signals:
    void LineChanged();
    // A drag away from the ends has begun a new line (LineChanged follows).
    void LineStarted();
    // The first paint that showed pixels of the photo.
    void PhotoShown();
    // The zoom, the pointer or the selected end changed.
    void PositionChanged();

  protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Pending: pressed away from the ends; a new line begins only once the mouse moves far
    // enough, so a plain click keeps the line there is.
    enum class TDrag { None, Pan, Pending, Start, End };
    double FitZoom() const;
    void ApplyZoom(double zoom);
    void ChangeLine(const std::optional<QLineF>& line);
    QRect ViewportRectOf(const std::optional<QLineF>& line) const;
    void UpdateCursor();
    void NudgeSelectedEnd(QPointF step);
    void DragEndTo(QPointF viewportPos);
    // The one end of every drag (release, Esc, the window hidden): the auto-scroll and the
    // loupe stop; `restoreLine` puts back the line the drag found.
    void EndDrag(bool restoreLine);

    TPhotoItem* photo_ = nullptr;
    QString placeholder_;
    std::vector<QLineF> measured_;
    int selectedMeasured_ = -1;
    TMeasuredLinesLayer measuredLayer_;
    bool fitting_ = true;
    bool spaceHeld_ = false;
    bool shownReported_ = false;
    TDrag drag_ = TDrag::None;
    QPointF panFrom_; // also where a pending press went down
    std::optional<QLineF> line_;
    std::optional<QLineF> lineBeforeDrag_;
    bool startSelected_ = false;
    bool keyed_ = false; // the last change of the line came from the keys
    std::optional<QPointF> pointer_;
    TLoupe* loupe_;
    TAutoScroll* autoScroll_;
};

} // namespace quorvex

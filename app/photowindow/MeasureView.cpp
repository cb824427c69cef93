// Zoom is the view's scale matrix alone; panning and zoom anchoring move the scroll bars, whose
// integer positions keep the viewport transform a plain scale and an integer shift. Painting of
// the line and of the loupe is limited to the parts that changed, so that dragging an end stays
// smooth on a large photo at 100 %. Pixel i of the image spans [i, i + 1] in the scene, so a
// line from edge to edge across N pixels is N long.

#include "MeasureView.h"

#include "AutoScroll.h"
#include "Loupe.h"
#include "MeasureKeys.h"
#include "PhotoItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

constexpr double kMaxZoom = 64;
constexpr double kWheelStep = 1.25; // per notch
constexpr double kGrabRadius = 10;  // screen pixels around a line end that pick it up
constexpr int kEndMarkRadius = 6;   // screen pixels

QPointF Clamped(QPointF p, const QRectF& image) {
    return QPointF(std::clamp(p.x(), image.left(), image.right()),
                   std::clamp(p.y(), image.top(), image.bottom()));
}

} // namespace

TMeasureView::TMeasureView(QWidget* parent)
    : QGraphicsView(parent), loupe_(nullptr),
      autoScroll_(new TAutoScroll(*this, [this](QPointF pos) { DragEndTo(pos); })) {
    setScene(new QGraphicsScene(this));
    setBackgroundBrush(QColor(64, 64, 64));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing);
    setFocusPolicy(Qt::StrongFocus);
    loupe_ = new TLoupe(viewport());
    viewport()->setMouseTracking(true); // the pointer's image position in the status line
    UpdateCursor();
}

void TMeasureView::SetPhoto(TPhotoItem* photo) {
    scene()->clear();
    photo_ = photo;
    placeholder_.clear();
    shownReported_ = false;
    line_.reset();
    startSelected_ = false;
    keyed_ = false;
    drag_ = TDrag::None;
    autoScroll_->Stop();
    loupe_->hide();
    if (photo_ != nullptr)
        scene()->addItem(photo_);
    Fit();
    emit LineChanged();
}

double TMeasureView::Zoom() const {
    return transform().m11();
}

double TMeasureView::FitZoom() const {
    if (photo_ == nullptr)
        return 1;
    const QRectF image = photo_->boundingRect();
    return std::min(viewport()->width() / image.width(), viewport()->height() / image.height());
}

void TMeasureView::ApplyZoom(double zoom) {
    const double least = std::min(FitZoom(), 1.0) / 8;
    zoom = std::clamp(zoom, least, std::max(least, kMaxZoom));
    setTransform(QTransform::fromScale(zoom, zoom));
    // Half a viewport of room round the photo: any image point, even at an edge, can be brought
    // under the cursor when zooming, and the view never re-centres the photo by itself.
    const QRectF image = photo_ != nullptr ? photo_->boundingRect() : QRectF();
    const double marginX = viewport()->width() / zoom / 2,
                 marginY = viewport()->height() / zoom / 2;
    setSceneRect(image.adjusted(-marginX, -marginY, marginX, marginY));
    emit PositionChanged();
}

void TMeasureView::SetZoom(double zoom) {
    const QPointF centre = mapToScene(viewport()->rect().center());
    fitting_ = false;
    ApplyZoom(zoom);
    centerOn(centre);
    viewport()->update();
}

void TMeasureView::Fit() {
    fitting_ = true;
    ApplyZoom(FitZoom());
    if (photo_ != nullptr)
        centerOn(photo_->boundingRect().center());
    viewport()->update();
}

void TMeasureView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (fitting_)
        Fit();
}

QPointF TMeasureView::ImagePointAt(QPointF viewportPos) const {
    // mapToScene(QPoint) would round the position to whole screen pixels first.
    QPointF scenePoint = viewportTransform().inverted().map(viewportPos);
    // Zoomed in, where pixels can be told apart, an end goes to the nearest pixel edge: an
    // object N pixels wide then measures N from its first pixel's outer edge to its last's.
    if (Zoom() > 1)
        scenePoint = QPointF(std::round(scenePoint.x()), std::round(scenePoint.y()));
    return photo_ == nullptr ? scenePoint : Clamped(scenePoint, photo_->boundingRect());
}

QPointF TMeasureView::ViewportPointOf(QPointF imagePoint) const {
    return viewportTransform().map(imagePoint);
}

void TMeasureView::SetLine(QPointF start, QPointF end) {
    if (photo_ == nullptr)
        return;
    const QRectF image = photo_->boundingRect();
    ChangeLine(QLineF(Clamped(start, image), Clamped(end, image)));
}

void TMeasureView::ChangeLine(const std::optional<QLineF>& line) {
    viewport()->update(ViewportRectOf(line_));
    line_ = line;
    viewport()->update(ViewportRectOf(line_));
    emit LineChanged();
}

QRect TMeasureView::ViewportRectOf(const std::optional<QLineF>& line) const {
    if (!line)
        return {};
    const QRectF r = QRectF(ViewportPointOf(line->p1()), ViewportPointOf(line->p2())).normalized();
    const int pad = kEndMarkRadius + 3;
    return r.toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

void TMeasureView::SetMeasuredLines(std::vector<QLineF> lines, int selected) {
    measured_ = std::move(lines);
    selectedMeasured_ = selected;
    viewport()->update();
}

void TMeasureView::SetPlaceholder(const QString& text) {
    placeholder_ = text;
    viewport()->update();
}

void TMeasureView::drawForeground(QPainter* painter, const QRectF&) {
    if (!placeholder_.isEmpty() && photo_ != nullptr && !photo_->HasImage()) {
        painter->save();
        painter->resetTransform();
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, placeholder_);
        painter->restore();
    }
    if (!measured_.empty() && photo_ != nullptr) {
        painter->save();
        painter->resetTransform();
        painter->setRenderHint(QPainter::Antialiasing);
        // The others from the kept image, the selected one on top, so that no other hides it.
        std::vector<QLineF> others;
        others.reserve(measured_.size());
        for (int i = 0; i < int(measured_.size()); ++i)
            if (i != selectedMeasured_)
                others.push_back(measured_[std::size_t(i)]);
        measuredLayer_.Paint(*painter, others, viewportTransform(), viewport()->size(),
                             viewport()->devicePixelRatioF());
        if (selectedMeasured_ >= 0 && selectedMeasured_ < int(measured_.size())) {
            const QLineF& selected = measured_[std::size_t(selectedMeasured_)];
            DrawMeasuredLine(*painter,
                             QLineF(ViewportPointOf(selected.p1()), ViewportPointOf(selected.p2())),
                             true);
        }
        painter->restore();
    }
    if (!line_)
        return;
    // Drawn in screen pixels, so that the line stays thin and the marks keep their size at
    // every zoom.
    const QLineF onScreen(ViewportPointOf(line_->p1()), ViewportPointOf(line_->p2()));
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto& [colour, width] :
         {std::pair{QColor(0, 0, 0, 160), 3.0}, std::pair{QColor(255, 220, 0), 1.0}}) {
        painter->setPen(QPen(colour, width));
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(onScreen);
        for (const QPointF end : {onScreen.p1(), onScreen.p2()})
            painter->drawEllipse(end, kEndMarkRadius, kEndMarkRadius);
        // The selected end, which the arrow keys move, has a dot in its ring.
        painter->setBrush(colour);
        painter->drawEllipse(startSelected_ ? onScreen.p1() : onScreen.p2(), 2.0, 2.0);
    }
    painter->restore();
}

void TMeasureView::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    if (!shownReported_ && photo_ != nullptr && photo_->HasImage()) {
        shownReported_ = true;
        emit PhotoShown();
    }
}

void TMeasureView::wheelEvent(QWheelEvent* event) {
    if (photo_ == nullptr)
        return;
    const QPointF under = event->position();
    const QPointF anchor = viewportTransform().inverted().map(under);
    fitting_ = false;
    ApplyZoom(Zoom() * std::pow(kWheelStep, event->angleDelta().y() / 120.0));
    // Scroll so that the image point under the cursor stays under it.
    const QPointF drift = ViewportPointOf(anchor) - under;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(drift.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(drift.y()));
    viewport()->update();
    event->accept();
}

void TMeasureView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_1:
        SetZoom(1 / devicePixelRatioF());
        return;
    case Qt::Key_0:
        Fit();
        return;
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            UpdateCursor();
        }
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab selects a line end; Ctrl+Tab leaves the photo, as in other widgets that take Tab.
        if (event->modifiers() & Qt::ControlModifier) {
            const bool back =
                event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            QGraphicsView::focusNextPrevChild(!back);
            return;
        }
        QGraphicsView::keyPressEvent(event);
        return;
    default:
        if (const auto step = NudgeOf(*event); step && line_ && drag_ == TDrag::None) {
            NudgeSelectedEnd(*step);
            return;
        }
        // A fitted photo shows all of itself: scrolling would only move it off-centre.
        if (fitting_ && ScrollsView(*event))
            return;
        QGraphicsView::keyPressEvent(event);
    }
}

void TMeasureView::NudgeSelectedEnd(QPointF step) {
    QLineF line = *line_;
    startSelected_ ? line.setP1(line.p1() + step) : line.setP2(line.p2() + step);
    keyed_ = true;
    SetLine(line.p1(), line.p2());
    emit PositionChanged();
}

bool TMeasureView::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab select the other end while there is a line; Ctrl+Tab still leaves.
    if (line_ && hasFocus() && drag_ == TDrag::None) {
        startSelected_ = !startSelected_;
        keyed_ = true;
        viewport()->update(ViewportRectOf(line_));
        emit PositionChanged();
        return true;
    }
    return QGraphicsView::focusNextPrevChild(next);
}

void TMeasureView::hideEvent(QHideEvent* event) {
    // A drag cut short by closing the window gets no release: end it here, so that the loupe
    // is not left on the photo and the next press starts afresh.
    if (drag_ != TDrag::None)
        EndDrag(false);
    QGraphicsView::hideEvent(event);
}

void TMeasureView::leaveEvent(QEvent* event) {
    pointer_.reset();
    emit PositionChanged();
    QGraphicsView::leaveEvent(event);
}

void TMeasureView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        UpdateCursor();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void TMeasureView::focusOutEvent(QFocusEvent* event) {
    // The release of a space held while the focus left would never arrive.
    spaceHeld_ = false;
    UpdateCursor();
    QGraphicsView::focusOutEvent(event);
}

void TMeasureView::mousePressEvent(QMouseEvent* event) {
    if (photo_ == nullptr || drag_ != TDrag::None)
        return;
    const bool pan =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (pan) {
        drag_ = TDrag::Pan;
        panFrom_ = event->position();
    } else if (event->button() == Qt::LeftButton) {
        const QPointF pos = event->position();
        auto near = [&](QPointF end) {
            return QLineF(ViewportPointOf(end), pos).length() <= kGrabRadius;
        };
        lineBeforeDrag_ = line_;
        if (line_ && near(line_->p2())) {
            drag_ = TDrag::End;
        } else if (line_ && near(line_->p1())) {
            drag_ = TDrag::Start;
        } else {
            drag_ = TDrag::Pending;
            panFrom_ = pos;
        }
        startSelected_ = drag_ == TDrag::Start;
        keyed_ = false;
        if (drag_ != TDrag::Pending) {
            const QPointF end = drag_ == TDrag::End ? line_->p2() : line_->p1();
            loupe_->Follow(photo_, end, *line_, pos.toPoint(), Zoom());
        }
    }
    UpdateCursor();
    event->accept();
}

void TMeasureView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const QPointF scenePoint = viewportTransform().inverted().map(pos);
    if (photo_ != nullptr && photo_->boundingRect().contains(scenePoint))
        pointer_ = scenePoint;
    else
        pointer_.reset();
    if (drag_ == TDrag::Pan) {
        const QPointF moved = pos - panFrom_;
        panFrom_ = pos;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - qRound(moved.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() - qRound(moved.y()));
    } else if (drag_ == TDrag::Pending &&
               QLineF(panFrom_, pos).length() >= QApplication::startDragDistance()) {
        // Far enough from the press to be a new line rather than a click: its end follows.
        drag_ = TDrag::End;
        const QPointF start = ImagePointAt(panFrom_);
        emit LineStarted();
        ChangeLine(QLineF(start, start));
    }
    if (drag_ == TDrag::Start || drag_ == TDrag::End) {
        DragEndTo(pos);
        // A fitted photo is wholly in view: there is nothing to scroll to.
        if (!fitting_)
            autoScroll_->Track(pos);
    }
    // After the drag moved: while an end is dragged, the position line shows both ends.
    emit PositionChanged();
    event->accept();
}

void TMeasureView::DragEndTo(QPointF viewportPos) {
    if (drag_ != TDrag::Start && drag_ != TDrag::End)
        return;
    const QPointF at = ImagePointAt(viewportPos);
    QLineF line = *line_;
    drag_ == TDrag::End ? line.setP2(at) : line.setP1(at);
    ChangeLine(line);
    loupe_->Follow(photo_, at, line, viewportPos.toPoint(), Zoom());
}

void TMeasureView::mouseReleaseEvent(QMouseEvent* event) {
    const bool endsLine =
        (drag_ == TDrag::Start || drag_ == TDrag::End || drag_ == TDrag::Pending) &&
        event->button() == Qt::LeftButton;
    const bool endsPan = drag_ == TDrag::Pan &&
                         (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton);
    if (endsLine || endsPan)
        EndDrag(false);
    emit PositionChanged();
    event->accept();
}

bool TMeasureView::CancelDrag() {
    if (drag_ != TDrag::Start && drag_ != TDrag::End && drag_ != TDrag::Pending)
        return false;
    EndDrag(drag_ != TDrag::Pending);
    return true;
}

bool TMeasureView::AutoScrolling() const {
    return autoScroll_->Active();
}

void TMeasureView::StepAutoScroll() {
    autoScroll_->Tick();
}

void TMeasureView::EndDrag(bool restoreLine) {
    const bool moved = drag_ == TDrag::Start || drag_ == TDrag::End;
    drag_ = TDrag::None;
    autoScroll_->Stop();
    loupe_->hide();
    if (restoreLine && moved)
        ChangeLine(lineBeforeDrag_);
    // A click without a drag leaves no line of length zero behind.
    else if (line_ && line_->length() == 0)
        ChangeLine(std::nullopt);
    UpdateCursor();
}

void TMeasureView::UpdateCursor() {
    if (drag_ == TDrag::Pan)
        viewport()->setCursor(Qt::ClosedHandCursor);
    else if (spaceHeld_)
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->setCursor(Qt::CrossCursor);
}

} // namespace quorvex

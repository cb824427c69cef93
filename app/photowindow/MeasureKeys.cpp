// Key and modifier -> step in image pixels.

#include "MeasureKeys.h"

#include <QKeyEvent>

namespace quorvex {

// Sorts key presses for the view's key handler, which tries NudgeOf first and asks ScrollsView
// only for a fitted photo when no end was nudged.
std::optional<QPointF> NudgeOf(const QKeyEvent& event) {
    const double step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event.key()) {
    case Qt::Key_Left:
        return QPointF(-step, 0);
    case Qt::Key_Right:
        return QPointF(step, 0);
    // Image y grows downwards, so Up is negative: Shift+Up gives (0, -10).
    case Qt::Key_Up:
        return QPointF(0, -step);
    case Qt::Key_Down:
        return QPointF(0, step);
    default:
        return std::nullopt;
    }
}

// The arrows are listed although NudgeOf takes them too: with no line, or during a drag, they
// nudge nothing and reach this test.
bool ScrollsView(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace quorvex

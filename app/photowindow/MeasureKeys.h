#pragma once
// The measuring view's keys that move a line end: the arrow keys move the selected end by one
// image pixel, with Shift by ten; keys that would scroll are named so that a fitted photo,
// which has nothing to scroll to, can ignore them.

#include <QPointF>

#include <optional>

class QKeyEvent;

namespace quorvex {

// The step in image pixels an arrow key gives; nothing for any other key.
std::optional<QPointF> NudgeOf(const QKeyEvent& event);

// Whether the key scrolls a view (arrows, Page Up/Down, Home, End).
bool ScrollsView(const QKeyEvent& event);

} // namespace quorvex

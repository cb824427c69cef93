#pragma once
// A top-level window that assistive technologies see as a frame (an application window), as
// they see a main window, instead of a plain panel ("filler").

class QWidget;

namespace quorvex {

void ShowAsFrame(QWidget& window);

} // namespace quorvex

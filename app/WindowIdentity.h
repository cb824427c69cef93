#pragma once
// How the program names itself to the desktop: its application name and version, the title
// its window and boxes carry, and the desktop entry the window belongs to.

#include <QString>

namespace quorvex {

// "Quorvex 1.0.1": the window's caption and the caption of every box.
QString ApplicationTitle();

// Application name, version, display name and desktop entry; works before any window exists.
void SetApplicationNames();

} // namespace quorvex

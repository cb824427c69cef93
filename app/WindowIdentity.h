#pragma once
// How the program names itself to the desktop: its application name and version (the window
// class "Quorvex", without the version), the title its window and boxes carry, the desktop
// entry the window belongs to, and the window icon.

#include <QIcon>
#include <QString>

namespace quorvex {

// "Quorvex 1.0.1": the window's caption and the caption of every box.
QString ApplicationTitle();

// Application name, version, display name and desktop entry; works before any window exists.
void SetApplicationNames();

// The icon theme's icon for the application id, or the same icon built into the program where
// the theme has none (a program run from its build folder, or installed under another prefix).
QIcon ApplicationIcon();

} // namespace quorvex

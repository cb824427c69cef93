#pragma once
// How the program names itself to the desktop: its application name and version (the window
// class "Quorvex", without the version), the title its window and boxes carry, the desktop
// entry the window belongs to, and the window icon.

#include <QIcon>
#include <QString>

class QWidget;

namespace quorvex {

// "Quorvex 1.0.1": the window's caption and the caption of every box.
QString ApplicationTitle();

// Application name, version, display name and desktop entry; works before any window exists.
void SetApplicationNames();

// The icon built into the program: the window's icon from its first frame.
QIcon BuiltInIcon();

// Once the window has painted its first frame, the icon theme's icon for the application id
// replaces the built-in one where the theme has it. Reading the theme's index takes longer than
// building the whole window, so it waits until the window is on the screen.
void UseThemeIconOnceShown(QWidget& window);

} // namespace quorvex

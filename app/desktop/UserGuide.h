#pragma once
// The user guide: the Markdown file docs/user-guide.md, installed with its pictures in the
// package's documentation folder, shown in a window of the program.
//
// Data flow: ShowUserGuide finds the file relative to the program's own folder (the build tree
// keeps the installed layout) and shows it in one guide window, which a second F1 raises; links
// to the web go to the desktop's browser. Without the file it says where it was looked for.

#include <QString>

class QWidget;

namespace quorvex {

// <program folder>/../share/doc/quorvex/user-guide.md, made absolute.
QString UserGuidePath();

// Shows the guide window, or a message box when the guide is not installed; `near` is the
// window the command came from.
void ShowUserGuide(QWidget& near);

} // namespace quorvex

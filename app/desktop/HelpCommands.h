#pragma once
// The help commands both windows offer: "Help" (F1: the user guide), "Keyboard shortcuts" and
// "About Quorvex".
//
// Data flow: AddHelpCommands adds the three actions to a window, so that F1 works anywhere in
// it, and its context menu (ContextMenu.h) lists them after the window's own commands. The guide is
// the Markdown file the package installs (UserGuide.h), shown in a window of the program; the
// shortcuts come from KeyList.h; the About box from the build's versions and licences.

#include <QString>

class QAction;
class QWidget;

namespace quorvex {

// Object names of the actions, by which tests and the windows find them.
inline constexpr const char* kHelpActionName = "HelpGuide";
inline constexpr const char* kKeysActionName = "HelpKeys";
inline constexpr const char* kAboutActionName = "HelpAbout";

void AddHelpCommands(QWidget& window);
// One of the three, which a context menu lists last.
bool IsHelpCommand(const QAction& action);

// The About box's text (rich text): version, licences, libraries and the catalogue's source.
QString AboutText();

} // namespace quorvex

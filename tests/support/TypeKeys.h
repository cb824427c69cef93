#pragma once
// Typing into the window the way a user does: one key event per character, a tab or a line
// break being the Tab or the Return key, and a character no key produces sent as the text of a
// key event.

#include <QString>

class QWidget;

namespace quorvex::testing {

// Sends the character of `text` at `position` (with its low surrogate, when it starts a pair) to
// `target` and returns the position of the next character.
qsizetype TypeCharacter(QWidget* target, const QString& text, qsizetype position);

} // namespace quorvex::testing

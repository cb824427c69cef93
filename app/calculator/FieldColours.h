#pragma once
// The real colours behind the calculator's field colours: the system palette's edit and tooltip
// backgrounds, and pure red and yellow, each with a text colour that is readable on it.

#include "FeldRechner.h"
#include "Field.h"

#include <QColor>
#include <QString>

class QLineEdit;
class QWidget;

namespace quorvex {

QColor FieldColour(TColor color);

// Paints the background of an edit (its palette's Base role), with text that is readable on it
// under any desktop theme.
void SetFieldColour(QWidget& edit, TColor color);

// What a red or yellow `feld` means, in words (its accessible description); empty for the other
// colours. Red is a value that is missing (0, unreadable, or refused); yellow a doubtful result:
// an object wider than the image, or a close-up the formula does not cover.
QString ColourReason(TFeld feld, TColor color);

// A read-only result edit: where the theme's tooltip background cannot be told from the edit
// background (dark themes), it is drawn without a frame so it still reads as a result.
void ShowAsResultField(QLineEdit& edit);

// An edit without the focus keeps its selection but does not show it, as desktop edits do: its
// selection is drawn in the background and text colours. With the focus it is highlighted.
void ShowSelectionOnlyWithFocus(QWidget& edit);

} // namespace quorvex

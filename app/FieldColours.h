#pragma once
// The real colours behind the calculator's field colours: the system palette's edit and tooltip
// backgrounds, and pure red and yellow.

#include "Field.h"

#include <QColor>

class QWidget;

namespace quorvex {

QColor FieldColour(TColor color);

// Paints the background of an edit (its palette's Base role).
void SetFieldColour(QWidget& edit, TColor color);

// An edit without the focus keeps its selection but does not show it, as desktop edits do: its
// selection is drawn in the background and text colours. With the focus it is highlighted.
void ShowSelectionOnlyWithFocus(QWidget& edit);

} // namespace quorvex

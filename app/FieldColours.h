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

} // namespace quorvex

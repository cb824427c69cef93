// QLineEdit's textEdited (the user's) and textChanged (anyone's), named by the field.

#include "FieldSignals.h"

#include <QLineEdit>

namespace quorvex {

void TFieldSignals::Watch(QLineEdit& edit, TFeld feld) {
    connect(&edit, &QLineEdit::textEdited, this, [this, feld] { emit Typed(feld); });
    connect(&edit, &QLineEdit::textChanged, this, [this, feld] { emit Changed(feld); });
}

} // namespace quorvex

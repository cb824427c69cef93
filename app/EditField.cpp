// The calculator's field operations on a QLineEdit.

#include "EditField.h"

#include "FieldColours.h"
#include "FieldText.h"

#include <QLineEdit>

namespace quorvex {

// Lets the calculator work on a QLineEdit, turning its byte strings into Qt text and back.
std::string TEditField::GetText() const {
    return EncodeText(edit_.text());
}

void TEditField::SetText(const std::string& text) {
    const QString shown = DecodeBytes(text);
    // An equal text is left alone, since setText would drop the selection and the undo history.
    if (edit_.text() != shown)
        edit_.setText(shown);
}

void TEditField::SetColor(TColor color) {
    SetFieldColour(edit_, color);
}

void TEditField::SelectAll() {
    edit_.selectAll();
}

void TEditField::SetFocus() {
    edit_.setFocus(Qt::OtherFocusReason);
}

} // namespace quorvex

// The calculator's field operations on a QLineEdit. An unchanged text or colour is left alone,
// as the field interface promises: rewriting the text would drop the selection, and setting the
// palette repaints the edit.

#include "LineEditField.h"

#include "FieldColours.h"
#include "FieldText.h"

#include <QLineEdit>

namespace quorvex {

std::string TLineEditField::GetText() const {
    return EncodeText(edit_.text());
}

void TLineEditField::SetText(const std::string& text) {
    const QString shown = DecodeBytes(text);
    if (edit_.text() != shown)
        edit_.setText(shown);
}

void TLineEditField::SetColor(TColor color) {
    const QColor wanted = FieldColour(color);
    const QPalette& palette = edit_.palette();
    if (palette.color(QPalette::Active, QPalette::Base) != wanted ||
        palette.color(QPalette::Inactive, QPalette::Base) != wanted)
        SetFieldColour(edit_, color);
    // Without a reason the description is the hint, as for every control.
    const QString reason = ColourReason(feld_, color);
    edit_.setAccessibleDescription(reason.isEmpty() ? QString()
                                                    : reason + QLatin1Char('\n') + edit_.toolTip());
}

void TLineEditField::SelectAll() {
    edit_.selectAll();
}

void TLineEditField::SetFocus() {
    edit_.setFocus(Qt::OtherFocusReason);
    // The focus given before the window is shown arrives as a window activation, which the
    // edit leaves unselected; the first keystroke must replace the value all the same.
    edit_.selectAll();
}

} // namespace quorvex

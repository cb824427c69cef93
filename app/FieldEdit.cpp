// An edit that keeps its selection on focus-out.

#include "FieldEdit.h"

#include "FieldColours.h"
#include "FocusCaretStyle.h"

namespace quorvex {

// Makes a line edit whose selection outlives the loss of focus: focusOutEvent notes it first and
// restores it if the base class dropped it.
TFieldEdit::TFieldEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setStyle(&TFocusCaretStyle::Shared());
}

void TFieldEdit::focusInEvent(QFocusEvent* event) {
    ShowSelectionOnlyWithFocus(*this);
    QLineEdit::focusInEvent(event);
}

void TFieldEdit::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(event);
    // start is -1 when nothing was selected, so nothing is restored then.
    if (start >= 0 && !hasSelectedText())
        setSelection(start, length);
    ShowSelectionOnlyWithFocus(*this);
}

} // namespace quorvex

// An edit that keeps its selection on focus-out.

#include "FieldEdit.h"

namespace quorvex {

void TFieldEdit::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(event);
    if (start >= 0 && !hasSelectedText())
        setSelection(start, length);
}

} // namespace quorvex

// An edit that keeps its selection on focus-out.

#include "SelectionKeepingEdit.h"

#include "FieldColours.h"
#include "WindowStyle.h"

#include <QFocusEvent>

namespace quorvex {

TSelectionKeepingEdit::TSelectionKeepingEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {
    setStyle(&TWindowStyle::Shared());
}

void TSelectionKeepingEdit::focusInEvent(QFocusEvent* event) {
    ShowSelectionOnlyWithFocus(*this);
    QLineEdit::focusInEvent(event);
    // Desktop edits select their whole text when the focus enters them other than by a click,
    // so that typing replaces the value; a return to the window or from a popup keeps the
    // selection as it was.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

void TSelectionKeepingEdit::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(event);
    if (start >= 0 && !hasSelectedText())
        setSelection(start, length);
    ShowSelectionOnlyWithFocus(*this);
}

} // namespace quorvex

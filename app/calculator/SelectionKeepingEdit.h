#pragma once
// The window's edits. Unlike a plain QLineEdit they keep their selection when the focus leaves
// them: the exit rules select a field's text as part of their result, also when the user left
// the field with Tab or a click. The kept selection is highlighted only while the edit has the
// focus, and only the focused edit draws a text cursor.

#include <QLineEdit>

namespace quorvex {

class TSelectionKeepingEdit final : public QLineEdit {
  public:
    TSelectionKeepingEdit(const QString& text, QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace quorvex

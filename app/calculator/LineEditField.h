#pragma once
// IField over a QLineEdit: the calculator's view of one edit of the window.

#include "Field.h"

class QLineEdit;

namespace quorvex {

class TLineEditField final : public IField {
  public:
    explicit TLineEditField(QLineEdit& edit) : edit_(edit) {}

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetColor(TColor color) override;
    void SelectAll() override;
    void SetFocus() override;

  private:
    QLineEdit& edit_;
};

} // namespace quorvex

#pragma once
// IField over a QLineEdit: the calculator's view of one edit of the window. A red or yellow
// field also says why in its accessible description, for those who cannot see the colour.

#include "FeldRechner.h"
#include "Field.h"

class QLineEdit;

namespace quorvex {

class TLineEditField final : public IField {
  public:
    TLineEditField(QLineEdit& edit, TFeld feld) : edit_(edit), feld_(feld) {}

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetColor(TColor color) override;
    void SelectAll() override;
    void SetFocus() override;

  private:
    QLineEdit& edit_;
    TFeld feld_;
};

} // namespace quorvex

#pragma once
// Recording stand-ins for the window's edit fields and its message box.
//
// A fake field keeps its text, colour and selection the way an edit control does: setting the
// text drops the selection, selecting marks the whole text. The fields of one window share a
// focus owner, so a test can see where the focus ends up.

#include "Field.h"

#include <string>
#include <utility>
#include <vector>

namespace quorvex::testing {

class FakeField;

struct FocusOwner {
    const FakeField* field = nullptr;
};

class FakeField : public IField {
  public:
    explicit FakeField(std::string name, FocusOwner* focus = nullptr, std::string text = {},
                       TColor color = TColor::clWindow)
        : name(std::move(name)), text(std::move(text)), color(color), focus_(focus) {}

    std::string GetText() const override { return text; }
    void SetText(const std::string& newText) override {
        text = newText;
        selected = false;
        textsSet.push_back(newText);
    }
    void SetColor(TColor newColor) override { color = newColor; }
    void SelectAll() override { selected = true; }
    void SetFocus() override {
        if (focus_ != nullptr)
            focus_->field = this;
    }

    std::string name;
    std::string text;
    TColor color;
    bool selected = false;
    std::vector<std::string> textsSet; // every SetText, in order

  private:
    FocusOwner* focus_;
};

class RecordingMessages : public IMessages {
  public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

} // namespace quorvex::testing

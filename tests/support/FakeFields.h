#pragma once
// Recording stand-ins for the window's edit fields and its message box, and the eight fields of
// the window as the calculator sees them.
//
// A fake field keeps its text, colour and selection the way an edit control does: setting a new
// text drops the selection, setting the text or colour it already has changes nothing, selecting
// marks the whole text. It counts how often the calculator reads it and which colours it was
// handed. The fields of one window share a focus owner, so a test can see where the focus ends
// up.

#include "FeldRechner.h"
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

    std::string GetText() const override {
        ++reads;
        return text;
    }
    void SetText(const std::string& newText) override {
        if (newText == text)
            return;
        text = newText;
        selected = false;
        textsSet.push_back(newText);
    }
    void SetColor(TColor newColor) override {
        coloursSet.push_back(newColor);
        color = newColor;
    }
    void SelectAll() override { selected = true; }
    void SetFocus() override {
        if (focus_ != nullptr)
            focus_->field = this;
    }

    std::string name;
    std::string text;
    TColor color;
    bool selected = false;
    std::vector<std::string> textsSet; // every change of the text, in order
    std::vector<TColor> coloursSet;    // every colour handed over, in order
    mutable int reads = 0;

  private:
    FocusOwner* focus_;
};

class RecordingMessages : public IMessages {
  public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The window's eight fields with the texts and colours they have when the window is made.
struct FakeWindowFields {
    FocusOwner focus;
    FakeField E_ChipBreite{"E_ChipBreite", &focus, "E_ChipBreite", TColor::clInfoBk};
    FakeField E_Bildbreite_Pix{"E_Bildbreite_Pix", &focus, "E_Bildbreite_Pix"};
    FakeField E_Brennweite_real{"E_Brennweite_real", &focus, "100"};
    FakeField E_Brennweite_KB{"E_Brennweite_KB", &focus, "", TColor::clInfoBk};
    FakeField E_Objektgr_Pix{"E_Objektgr_Pix", &focus};
    FakeField E_Bildwinkel{"E_Bildwinkel", &focus, "", TColor::clInfoBk};
    FakeField E_Objektentf_m{"E_Objektentf_m", &focus};
    FakeField E_Objektgr_m{"E_Objektgr_m", &focus};

    TFelder Felder() {
        return TFelder{.E_ChipBreite = E_ChipBreite,
                       .E_Bildbreite_Pix = E_Bildbreite_Pix,
                       .E_Brennweite_real = E_Brennweite_real,
                       .E_Brennweite_KB = E_Brennweite_KB,
                       .E_Objektgr_Pix = E_Objektgr_Pix,
                       .E_Bildwinkel = E_Bildwinkel,
                       .E_Objektentf_m = E_Objektentf_m,
                       .E_Objektgr_m = E_Objektgr_m};
    }

    FakeField& operator[](TFeld feld) {
        FakeField* const all[] = {&E_ChipBreite,    &E_Bildbreite_Pix, &E_Brennweite_real,
                                  &E_Brennweite_KB, &E_Objektgr_Pix,   &E_Bildwinkel,
                                  &E_Objektentf_m,  &E_Objektgr_m};
        return *all[static_cast<std::size_t>(feld)];
    }
};

} // namespace quorvex::testing

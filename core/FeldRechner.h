#pragma once
// The calculator behind the window's fields: reading them, showing the results, and the exit
// rules of the five input fields.
//
// Data flow: an exit rule (or its Enter key handler) runs ReadInputs, which first loads the
// selected camera's row when KameraChanged is set (through the loader the window supplies),
// then parses the six readable fields into Messwerte; the rule applies the formulas of
// Messwerte.h and calls ShowResults, which writes the quantities back as text and sets the
// field colours. Rejected inputs get a correction text, red colour and the focus.

#include "Field.h"
#include "Messwerte.h"

#include <functional>

namespace quorvex {

// The eight fields, named as in the window.
struct TFelder {
    IField& E_ChipBreite;
    IField& E_Bildbreite_Pix;
    IField& E_Brennweite_real;
    IField& E_Brennweite_KB;
    IField& E_Objektgr_Pix;
    IField& E_Bildwinkel;
    IField& E_Objektentf_m;
    IField& E_Objektgr_m;
};

// The key code that makes a key handler run its field's rule.
inline constexpr int kKeyEnter = 13;

class TFeldRechner {
  public:
    // loadKameradaten sets E_Bildbreite_Pix and E_ChipBreite from the selected camera's row.
    TFeldRechner(TFelder felder, std::function<void()> loadKameradaten);

    TMesswerte Messwerte;
    bool KameraChanged = true;

    void ReadInputs();
    void ShowResults();

    void E_Bildbreite_PixExit();
    void E_Brennweite_realExit();
    void E_Objektgr_PixExit();
    void E_Objektentf_mExit();
    void E_Objektgr_mExit();

    // Run the field's rule when key is kKeyEnter, whatever the modifiers; ignore other keys.
    void E_Bildbreite_PixKeyDown(int key, unsigned modifiers);
    void E_Brennweite_realKeyDown(int key, unsigned modifiers);
    void E_Objektgr_PixKeyDown(int key, unsigned modifiers);
    void E_Objektentf_mKeyDown(int key, unsigned modifiers);
    void E_Objektgr_mKeyDown(int key, unsigned modifiers);

  private:
    // CalcObjektgr_Pix; on a fault Objektgr_Pix becomes 0 and its field red.
    void CalcObjektgr_PixOrZero();

    TFelder f_;
    std::function<void()> loadKameradaten_;
};

} // namespace quorvex

// The calculator behind the fields: field texts -> Messwerte (ReadInputs), formulas chosen by the
// rule of the field being left, Messwerte -> field texts and colours (ShowResults).
//
// Every rule starts from the texts, because the texts are the user's state: what ShowResults
// writes (rounded to the field's decimals) is what the next rule reads. A quantity counts as
// given when it is greater than 0 and as missing when it is exactly 0; computed quantities can
// be negative and are then neither.

#include "FeldRechner.h"

#include "NumberText.h"

#include <cmath>
#include <utility>

namespace quorvex {
namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";

bool Given(double quantity) {
    return quantity > 0;
}
bool Missing(double quantity) {
    return quantity == 0;
}

// Reads one field into its quantity. An unreadable text, or a value beyond the double range,
// reads as 0 and leaves the colour alone; a 0 turns the field red.
void ReadField(IField& field, double& quantity, TColor validColor) {
    quantity = 0;
    try {
        const double value = static_cast<double>(std::fabs(ParseNumber(field.GetText())));
        if (std::isfinite(value)) {
            quantity = value;
            field.SetColor(validColor);
        }
    } catch (const ConversionError&) {
        // Stays 0.
    }
    if (quantity == 0)
        field.SetColor(TColor::clRed);
}

// Rewriting an unchanged text would drop the field's selection.
void ShowText(IField& field, const std::string& text) {
    if (field.GetText() != text)
        field.SetText(text);
}

template <typename Formula> void Silently(TMesswerte& m, Formula formula) {
    try {
        formula(m);
    } catch (const ArithmeticFault&) {
        // Every quantity stays as the formula left it.
    }
}

} // namespace

TFeldRechner::TFeldRechner(TFelder felder, std::function<void()> loadKameradaten)
    : f_(felder), loadKameradaten_(std::move(loadKameradaten)) {}

void TFeldRechner::ReadInputs() {
    if (KameraChanged && loadKameradaten_)
        loadKameradaten_();
    KameraChanged = false;

    ReadField(f_.E_ChipBreite, Messwerte.ChipBreite, TColor::clInfoBk);
    ReadField(f_.E_Bildbreite_Pix, Messwerte.Bildbreite_Pix, TColor::clWindow);
    ReadField(f_.E_Brennweite_real, Messwerte.Brennweite_real, TColor::clWindow);
    ReadField(f_.E_Objektgr_Pix, Messwerte.Objektgr_Pix, TColor::clWindow);
    ReadField(f_.E_Objektentf_m, Messwerte.Objektentf_m, TColor::clWindow);
    ReadField(f_.E_Objektgr_m, Messwerte.Objektgr_m, TColor::clWindow);

    ShowResults();
}

void TFeldRechner::ShowResults() {
    const TMesswerte& m = Messwerte;

    ShowText(f_.E_Bildbreite_Pix, FormatFixed(m.Bildbreite_Pix, 8, 0));
    if (m.Bildbreite_Pix > 0)
        f_.E_Bildbreite_Pix.SetColor(TColor::clWindow);

    ShowText(f_.E_Brennweite_KB, FormatFixed(m.Brennweite_KB, 8, 0));
    if (m.Brennweite_KB > 0)
        f_.E_Brennweite_KB.SetColor(TColor::clInfoBk);

    ShowText(f_.E_Objektgr_Pix, FormatFixed(m.Objektgr_Pix, 8, 0));
    if (m.Objektgr_Pix > 0) {
        f_.E_Objektgr_Pix.SetColor(TColor::clWindow);
        // The object is wider than the whole image.
        if (m.Objektgr_Pix > m.Bildbreite_Pix)
            f_.E_Objektgr_Pix.SetColor(TColor::clYellow);
    }

    ShowText(f_.E_Bildwinkel, FormatNumber(m.Bildwinkel, 4, 3) + kDegreeSign);

    ShowText(f_.E_Brennweite_real, FormatFixed(m.Brennweite_real, 8, 2));

    ShowText(f_.E_Objektentf_m, FormatFixed(m.Objektentf_m, 8, 3));
    if (m.Objektentf_m > 0) {
        f_.E_Objektentf_m.SetColor(TColor::clWindow);
        // Close-up: the thin-lens model is doubtful when the object is less than five times
        // the size of its image on the sensor.
        try {
            if (!(CalcGroessenVerhaeltnis(m) >= 5))
                f_.E_Objektentf_m.SetColor(TColor::clYellow);
        } catch (const ArithmeticFault&) {
            // Not enough data for the test: the distance stays unmarked.
        }
    }

    ShowText(f_.E_Objektgr_m, FormatFixed(m.Objektgr_m, 8, 3));
    if (m.Objektgr_m > 0)
        f_.E_Objektgr_m.SetColor(TColor::clWindow);
}

// A fault in the pixel size makes it unknown rather than stale.
void TFeldRechner::CalcObjektgr_PixOrZero() {
    try {
        CalcObjektgr_Pix(Messwerte);
    } catch (const ArithmeticFault&) {
        Messwerte.Objektgr_Pix = 0;
        f_.E_Objektgr_Pix.SetColor(TColor::clRed);
    }
}

void TFeldRechner::E_Bildbreite_PixExit() {
    TMesswerte& m = Messwerte;
    ReadInputs();
    if (Given(m.Objektgr_m) && Given(m.Bildbreite_Pix) && Given(m.Objektentf_m))
        CalcObjektgr_PixOrZero();
    ShowResults();
    f_.E_Bildbreite_Pix.SelectAll();
}

void TFeldRechner::E_Brennweite_realExit() {
    TMesswerte& m = Messwerte;
    ReadInputs();
    try {
        CalcBrennweite_KB(m);
        if (Missing(m.Brennweite_real))
            m.Bildwinkel = 180;
    } catch (const ArithmeticFault&) {
        m.Brennweite_KB = 0;
    }
    CalcBildwinkel(m);

    // The lens is too short for the model, or no focal length was given.
    if (m.Bildwinkel > 90 || Missing(m.Brennweite_real)) {
        CalcMinBrennweite_real(m);
        ShowResults();
        f_.E_Brennweite_real.SetText("must be > " + FormatGeneral(m.Brennweite_real));
        f_.E_Brennweite_real.SetColor(TColor::clRed);
        f_.E_Brennweite_real.SetFocus();
        f_.E_Brennweite_real.SelectAll();
        return;
    }

    if (Given(m.Objektentf_m) && Given(m.Objektgr_m))
        CalcObjektgr_PixOrZero();
    ShowResults();
    f_.E_Brennweite_real.SelectAll();
}

void TFeldRechner::E_Objektgr_PixExit() {
    TMesswerte& m = Messwerte;
    ReadInputs();
    if (Given(m.Objektgr_Pix)) {
        if (Given(m.Objektgr_m) && Given(m.Objektentf_m))
            Silently(m, CalcObjektentf_m);
        if (Missing(m.Objektentf_m) && Given(m.Objektgr_m))
            Silently(m, CalcObjektentf_m);
        if (Missing(m.Objektgr_m) && Given(m.Objektentf_m))
            Silently(m, CalcObjektgr_m);
    }
    f_.E_Objektgr_Pix.SelectAll();
    ShowResults();
}

void TFeldRechner::E_Objektentf_mExit() {
    TMesswerte& m = Messwerte;
    ReadInputs();
    CalcBildwinkel(m);

    // The object is closer than the 35 mm equivalent focal length.
    if (m.Bildwinkel < 0) {
        f_.E_Objektentf_m.SetText("must be larger");
        f_.E_Objektentf_m.SetColor(TColor::clRed);
        f_.E_Objektentf_m.SetFocus();
        f_.E_Objektentf_m.SelectAll();
        return;
    }

    if (Given(m.Objektentf_m)) {
        if (Given(m.Objektgr_Pix) && Given(m.Objektgr_m))
            Silently(m, CalcObjektgr_Pix);
        if (Missing(m.Objektgr_Pix) && Given(m.Objektgr_m))
            Silently(m, CalcObjektgr_Pix);
        if (Missing(m.Objektgr_m) && Given(m.Objektgr_Pix))
            Silently(m, CalcObjektgr_m);
    }
    f_.E_Objektentf_m.SelectAll();
    ShowResults();
}

void TFeldRechner::E_Objektgr_mExit() {
    TMesswerte& m = Messwerte;
    ReadInputs();
    if (Given(m.Objektgr_m)) {
        if (Given(m.Objektgr_Pix) && Given(m.Objektentf_m))
            Silently(m, CalcObjektgr_Pix);
        if (Missing(m.Objektgr_Pix) && Given(m.Objektentf_m))
            Silently(m, CalcObjektgr_Pix);
        if (Missing(m.Objektentf_m) && Given(m.Objektgr_Pix))
            Silently(m, CalcObjektentf_m);
    }
    f_.E_Objektgr_m.SelectAll();
    ShowResults();
}

void TFeldRechner::E_Bildbreite_PixKeyDown(int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        E_Bildbreite_PixExit();
}

void TFeldRechner::E_Brennweite_realKeyDown(int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        E_Brennweite_realExit();
}

void TFeldRechner::E_Objektgr_PixKeyDown(int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        E_Objektgr_PixExit();
}

void TFeldRechner::E_Objektentf_mKeyDown(int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        E_Objektentf_mExit();
}

void TFeldRechner::E_Objektgr_mKeyDown(int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        E_Objektgr_mExit();
}

} // namespace quorvex

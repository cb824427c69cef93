#pragma once
// The calculator behind the window's fields: reading them, showing the results, the exit rules
// of the five input fields and the camera change.
//
// Data flow: an exit rule (or its Enter key handler) runs ReadInputs, which first loads the
// selected camera's row when KameraChanged is set (through the loader the window supplies),
// then parses the six readable fields into Messwerte; the rule applies the formulas of
// Messwerte.h and calls ShowResults, which writes the quantities back as text and sets the
// field colours. Rejected inputs get a correction text, red colour and the focus. The texts,
// selections and colours a step sets are held back and handed to the fields once, when the
// operation the window called ends (TWriteBatch), so a field whose text or colour only passes
// through another on the way is written once, with its last one.

#include "ExactGeometry.h"
#include "Field.h"
#include "Messwerte.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A field by name, for callers that pick one at run time (the window's routing, a photo's data).
enum class TFeld {
    E_ChipBreite,
    E_Bildbreite_Pix,
    E_Brennweite_real,
    E_Brennweite_KB,
    E_Objektgr_Pix,
    E_Bildwinkel,
    E_Objektentf_m,
    E_Objektgr_m,
};
inline constexpr std::array kAlleFelder = {TFeld::E_ChipBreite,      TFeld::E_Bildbreite_Pix,
                                           TFeld::E_Brennweite_real, TFeld::E_Brennweite_KB,
                                           TFeld::E_Objektgr_Pix,    TFeld::E_Bildwinkel,
                                           TFeld::E_Objektentf_m,    TFeld::E_Objektgr_m};
// The field's name, which is also its control's object name.
const char* FieldName(TFeld feld);
// True for the five fields that have an exit rule.
bool HasExitRule(TFeld feld);

// What the distance field shows instead of a distance not larger than the 35 mm equivalent
// focal length: the real size is too small for its pixels (or the focal length too long).
inline constexpr const char* kDistanceTooSmallText = "size too small";

// The key code that makes a key handler run its field's rule.
inline constexpr int kKeyEnter = 13;

class TFeldRechner {
  public:
    // Holds back the writes of every operation run while it lives and hands each field its
    // last text, selection and colour when the outermost batch ends; reads see the held texts.
    // Every operation below runs in one; a caller that runs several (a photo's fill) holds one
    // around them, so that each field is written once for all of them.
    class TWriteBatch {
      public:
        explicit TWriteBatch(TFeldRechner& rechner);
        ~TWriteBatch();
        TWriteBatch(const TWriteBatch&) = delete;
        TWriteBatch& operator=(const TWriteBatch&) = delete;

      private:
        TFeldRechner& rechner_;
    };

    // Sets the two fields it is handed, E_Bildbreite_Pix and E_ChipBreite, from the selected
    // camera's row. They are the calculator's own view of the fields, so that the row's texts
    // join the batch of the operation that loads it.
    using TKameraLoader = std::function<void(IField& E_Bildbreite_Pix, IField& E_ChipBreite)>;
    TFeldRechner(TFelder felder, TKameraLoader loadKameradaten);

    TMesswerte Messwerte;
    // True until the selected camera's row has been loaded by a read.
    bool KameraChanged() const { return kameraChanged_; }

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

    // The same by field name; fields without a rule ignore both.
    void Exit(TFeld feld);
    void KeyDown(TFeld feld, int key, unsigned modifiers);

    // The user picked another camera: load its row at the next read, then run the focal-length
    // rule and the pixel-size rule, which recompute everything that depends on the camera.
    void CameraChange();

    // A text as if the user had typed it: no rule runs and nothing else changes.
    void SetFieldText(TFeld feld, const std::string& text);
    // A text as if the user had typed it and pressed Enter: the field's rule runs (if it has
    // one) and the focus stays where it is, unless the rule rejects the text. False when it did
    // (the field then shows the rule's correction).
    bool ApplyField(TFeld feld, const std::string& text);

    // The quantities as the last ReadInputs read them from the texts, before any formula.
    const TMesswerte& LastRead() const { return lastRead_; }
    // The six readable quantities as the fields show them now, read as ReadInputs would but
    // without touching a field; the 35 mm equivalent and the angle as last computed.
    TMesswerte PeekInputs() const;

    // The relation between pixels, real size and distance that the rules use from their next
    // run on; the documented formula until changed.
    void SetGeometry(TGeometry geometry) { geometry_ = geometry; }
    TGeometry Geometry() const { return geometry_; }
    // Runs the last computation (a field's rule, or the camera change) again, as if its field
    // were entered again with the values it started from: the fields it derived get back the
    // texts they had before it, unless the user has changed them since. For a new geometry.
    void Recompute();

  private:
    // What one field is to be given when the outermost batch ends.
    struct TPendingWrite {
        std::optional<std::string> text;
        // What the field shows, as read or written in this batch: each field is read once.
        std::optional<std::string> shown;
        bool select = false; // select the whole text once it is written
        std::optional<TColor> colour;
    };

    // A field as the camera's loader writes it: through the batch.
    class THeldField;

    IField& Field(TFeld feld) const;
    // The field's text as it will be shown: the held one, else the field's own.
    std::string Text(TFeld feld) const;
    void SetColor(TFeld feld, TColor color);
    void ShowText(TFeld feld, const std::string& text);
    void SelectAll(TFeld feld);
    // Moves the focus at once, after the texts held so far (the field gets it with the text it
    // shows then, as a screen reader reads it out).
    void Focus(TFeld feld);
    // Writes the held texts and selections (of every field, or of one), in the order of their
    // last change.
    void FlushTexts();
    void FlushText(TFeld feld);
    void EndBatch();
    void ReadField(TFeld feld, double& quantity, TColor validColor);
    // CalcObjektgr_Pix; on a fault Objektgr_Pix becomes 0 and its field red.
    void CalcObjektgr_PixOrZero();
    // CalcObjektentf_m, silent on a fault; a distance without a thin-lens solution becomes 0,
    // with the angle of view at infinity, and is refused.
    void CalcObjektentf_mOrRefuse();
    // After ShowResults: the refusal's text in the distance field.
    void ShowDistanceRefusal();

    std::array<std::string, kAlleFelder.size()> Texts();

    // The last computation: the field whose rule ran (none: the camera change) and the texts
    // before and after it.
    struct TComputation {
        std::optional<TFeld> rule;
        std::array<std::string, kAlleFelder.size()> before, after;
    };

    TFelder f_;
    TKameraLoader loadKameradaten_;
    std::optional<TComputation> last_;
    bool kameraChanged_ = true;
    TMesswerte lastRead_;
    bool rejected_ = false; // a rule wrote its correction text
    TGeometry geometry_ = TGeometry::Formula;
    bool distanceRefused_ = false; // the rule computed a distance without a solution
    int batchDepth_ = 0;
    mutable std::array<TPendingWrite, kAlleFelder.size()> pending_; // Text() notes `shown`
    std::vector<TFeld> textOrder_; // fields with a held text, the last changed last
};

} // namespace quorvex

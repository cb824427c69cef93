// The calculator behind the fields: field texts -> Messwerte (ReadInputs), formulas chosen by the
// rule of the field being left, Messwerte -> field texts and colours (ShowResults).
//
// Every rule starts from the texts, because the texts are the user's state: what ShowResults
// writes (rounded to the field's decimals) is what the next rule reads. A quantity counts as
// given when it is greater than 0 and as missing when it is exactly 0; computed quantities can
// be negative and are then neither. Quantities read from a field are never negative, which
// lets a rule test "given" or "missing" where the two together would mean "not negative".

#include "FeldRechner.h"

#include "NumberText.h"

#include <cmath>
#include <utility>

namespace quorvex {
namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";

constexpr const char* kFieldNames[] = {"E_ChipBreite",    "E_Bildbreite_Pix", "E_Brennweite_real",
                                       "E_Brennweite_KB", "E_Objektgr_Pix",   "E_Bildwinkel",
                                       "E_Objektentf_m",  "E_Objektgr_m"};
static_assert(std::size(kFieldNames) == kAlleFelder.size());

std::size_t IndexOf(TFeld feld) {
    return static_cast<std::size_t>(feld);
}

bool Given(double quantity) {
    return quantity > 0;
}
bool Missing(double quantity) {
    return quantity == 0;
}

// A field's text as a quantity: its absolute value; an unreadable text, or a value beyond the
// double range, reads as 0.
double QuantityOf(const std::string& text) {
    try {
        const double value = static_cast<double>(std::fabs(ParseNumber(text)));
        return std::isfinite(value) ? value : 0;
    } catch (const ConversionError&) {
        return 0;
    }
}

template <typename Formula> void Silently(TMesswerte& m, Formula formula) {
    try {
        formula(m);
    } catch (const ArithmeticFault&) {
        // Every quantity stays as the formula left it.
    }
}

} // namespace

const char* FieldName(TFeld feld) {
    return kFieldNames[IndexOf(feld)];
}

bool HasExitRule(TFeld feld) {
    switch (feld) {
    case TFeld::E_Bildbreite_Pix:
    case TFeld::E_Brennweite_real:
    case TFeld::E_Objektgr_Pix:
    case TFeld::E_Objektentf_m:
    case TFeld::E_Objektgr_m:
        return true;
    default:
        return false;
    }
}

TFeldRechner::TWriteBatch::TWriteBatch(TFeldRechner& rechner) : rechner_(rechner) {
    ++rechner_.batchDepth_;
}

TFeldRechner::TWriteBatch::~TWriteBatch() {
    if (--rechner_.batchDepth_ == 0)
        rechner_.EndBatch();
}

class TFeldRechner::THeldField final : public IField {
  public:
    THeldField(TFeldRechner& rechner, TFeld feld) : rechner_(rechner), feld_(feld) {}
    std::string GetText() const override { return rechner_.Text(feld_); }
    void SetText(const std::string& text) override { rechner_.ShowText(feld_, text); }
    void SetColor(TColor color) override { rechner_.SetColor(feld_, color); }
    void SelectAll() override { rechner_.SelectAll(feld_); }
    void SetFocus() override { rechner_.Focus(feld_); }

  private:
    TFeldRechner& rechner_;
    TFeld feld_;
};

TFeldRechner::TFeldRechner(TFelder felder, TKameraLoader loadKameradaten)
    : f_(felder), loadKameradaten_(std::move(loadKameradaten)) {}

IField& TFeldRechner::Field(TFeld feld) const {
    switch (feld) {
    case TFeld::E_ChipBreite:
        return f_.E_ChipBreite;
    case TFeld::E_Bildbreite_Pix:
        return f_.E_Bildbreite_Pix;
    case TFeld::E_Brennweite_real:
        return f_.E_Brennweite_real;
    case TFeld::E_Brennweite_KB:
        return f_.E_Brennweite_KB;
    case TFeld::E_Objektgr_Pix:
        return f_.E_Objektgr_Pix;
    case TFeld::E_Bildwinkel:
        return f_.E_Bildwinkel;
    case TFeld::E_Objektentf_m:
        return f_.E_Objektentf_m;
    case TFeld::E_Objektgr_m:
        break;
    }
    return f_.E_Objektgr_m;
}

std::string TFeldRechner::Text(TFeld feld) const {
    TPendingWrite& pending = pending_[IndexOf(feld)];
    if (pending.text)
        return *pending.text;
    if (batchDepth_ == 0) // between operations the user may type at any time
        return Field(feld).GetText();
    if (!pending.shown)
        pending.shown = Field(feld).GetText();
    return *pending.shown;
}

void TFeldRechner::SetColor(TFeld feld, TColor color) {
    pending_[IndexOf(feld)].colour = color;
}

// As the field itself does: the same text again changes nothing, not even the selection. A
// text this batch has not seen is not read for this (the results are written unread); the field
// then drops the same text when it is handed over.
void TFeldRechner::ShowText(TFeld feld, const std::string& text) {
    TPendingWrite& pending = pending_[IndexOf(feld)];
    const std::optional<std::string>& known = pending.text ? pending.text : pending.shown;
    if (known == text)
        return;
    pending.text = text;
    pending.select = false; // a new text drops the selection
    std::erase(textOrder_, feld);
    textOrder_.push_back(feld);
}

void TFeldRechner::SelectAll(TFeld feld) {
    pending_[IndexOf(feld)].select = true;
}

// The one place where a field may be written twice in an operation: a focus taken back by a
// refusal comes with the refusal's text, so the texts held so far go first. When a later rule of
// the same operation rewrites the field (the camera change's pixel-size rule reads "must be > "
// as 0 and shows 0.00), the field gets its second text then, and loses the selection the focus
// gave it, as the camera change's steps require.
void TFeldRechner::Focus(TFeld feld) {
    FlushTexts();
    Field(feld).SetFocus();
}

void TFeldRechner::FlushText(TFeld feld) {
    TPendingWrite& pending = pending_[IndexOf(feld)];
    if (auto text = std::exchange(pending.text, {})) {
        Field(feld).SetText(*text);
        pending.shown = std::move(text);
    }
    std::erase(textOrder_, feld);
    if (std::exchange(pending.select, false))
        Field(feld).SelectAll();
}

void TFeldRechner::FlushTexts() {
    for (TFeld feld : std::exchange(textOrder_, {}))
        FlushText(feld);
    for (TFeld feld : kAlleFelder) // selections of texts that stay as they are
        FlushText(feld);
}

// The colours last, as each is the field's state after all of the operation's steps.
void TFeldRechner::EndBatch() {
    FlushTexts();
    for (TFeld feld : kAlleFelder) {
        TPendingWrite& pending = pending_[IndexOf(feld)];
        pending.shown.reset();
        if (const auto colour = std::exchange(pending.colour, {}))
            Field(feld).SetColor(*colour);
    }
}

// Reads one field into its quantity; a 0 turns the field red.
void TFeldRechner::ReadField(TFeld feld, double& quantity, TColor validColor) {
    quantity = QuantityOf(Text(feld));
    SetColor(feld, quantity == 0 ? TColor::clRed : validColor);
}

TMesswerte TFeldRechner::PeekInputs() const {
    TMesswerte m = Messwerte;
    m.ChipBreite = QuantityOf(Text(TFeld::E_ChipBreite));
    m.Bildbreite_Pix = QuantityOf(Text(TFeld::E_Bildbreite_Pix));
    m.Brennweite_real = QuantityOf(Text(TFeld::E_Brennweite_real));
    m.Objektgr_Pix = QuantityOf(Text(TFeld::E_Objektgr_Pix));
    m.Objektentf_m = QuantityOf(Text(TFeld::E_Objektentf_m));
    m.Objektgr_m = QuantityOf(Text(TFeld::E_Objektgr_m));
    return m;
}

void TFeldRechner::ReadInputs() {
    const TWriteBatch batch(*this);
    if (kameraChanged_ && loadKameradaten_) {
        THeldField width(*this, TFeld::E_Bildbreite_Pix);
        THeldField chip(*this, TFeld::E_ChipBreite);
        loadKameradaten_(width, chip);
    }
    kameraChanged_ = false;
    distanceRefused_ = false;

    TMesswerte& m = Messwerte;
    ReadField(TFeld::E_ChipBreite, m.ChipBreite, TColor::clInfoBk);
    ReadField(TFeld::E_Bildbreite_Pix, m.Bildbreite_Pix, TColor::clWindow);
    ReadField(TFeld::E_Brennweite_real, m.Brennweite_real, TColor::clWindow);
    ReadField(TFeld::E_Objektgr_Pix, m.Objektgr_Pix, TColor::clWindow);
    ReadField(TFeld::E_Objektentf_m, m.Objektentf_m, TColor::clWindow);
    ReadField(TFeld::E_Objektgr_m, m.Objektgr_m, TColor::clWindow);
    lastRead_ = m;

    ShowResults();
}

void TFeldRechner::ShowResults() {
    const TWriteBatch batch(*this);
    const TMesswerte& m = Messwerte;

    ShowText(TFeld::E_Bildbreite_Pix, FormatFixed(m.Bildbreite_Pix, 8, 0));
    if (m.Bildbreite_Pix > 0)
        SetColor(TFeld::E_Bildbreite_Pix, TColor::clWindow);

    ShowText(TFeld::E_Brennweite_KB, FormatFixed(m.Brennweite_KB, 8, 0));
    if (m.Brennweite_KB > 0)
        SetColor(TFeld::E_Brennweite_KB, TColor::clInfoBk);

    ShowText(TFeld::E_Objektgr_Pix, FormatFixed(m.Objektgr_Pix, 8, 0));
    if (m.Objektgr_Pix > 0) {
        // Yellow: the object is wider than the whole image.
        SetColor(TFeld::E_Objektgr_Pix,
                 m.Objektgr_Pix > m.Bildbreite_Pix ? TColor::clYellow : TColor::clWindow);
    }

    ShowText(TFeld::E_Bildwinkel, FormatNumber(m.Bildwinkel, 4, 3) + kDegreeSign);

    ShowText(TFeld::E_Brennweite_real, FormatFixed(m.Brennweite_real, 8, 2));

    ShowText(TFeld::E_Objektentf_m, FormatFixed(m.Objektentf_m, 8, 3));
    if (m.Objektentf_m > 0) {
        SetColor(TFeld::E_Objektentf_m, TColor::clWindow);
        // Close-up: the thin-lens model is doubtful when the object is less than five times
        // the size of its image on the sensor.
        try {
            if (!(CalcGroessenVerhaeltnis(m) >= 5))
                SetColor(TFeld::E_Objektentf_m, TColor::clYellow);
        } catch (const ArithmeticFault&) {
            // Not enough data for the test: the distance stays unmarked.
        }
    }

    ShowText(TFeld::E_Objektgr_m, FormatFixed(m.Objektgr_m, 8, 3));
    if (m.Objektgr_m > 0)
        SetColor(TFeld::E_Objektgr_m, TColor::clWindow);
}

// A fault in the pixel size makes it unknown rather than stale.
void TFeldRechner::CalcObjektgr_PixOrZero() {
    try {
        CalcObjektgr_Pix(Messwerte, geometry_);
    } catch (const ArithmeticFault&) {
        Messwerte.Objektgr_Pix = 0;
        SetColor(TFeld::E_Objektgr_Pix, TColor::clRed);
    }
}

void TFeldRechner::CalcObjektentf_mOrRefuse() {
    TMesswerte& m = Messwerte;
    Silently(m, [this](TMesswerte& q) { CalcObjektentf_m(q, geometry_); });
    if (!DistanceWithoutSolution(m, geometry_))
        return;
    distanceRefused_ = true;
    m.Objektentf_m = 0;
    CalcBildwinkel(m, geometry_);
}

void TFeldRechner::ShowDistanceRefusal() {
    if (!distanceRefused_)
        return;
    ShowText(TFeld::E_Objektentf_m, kDistanceTooSmallText);
    SetColor(TFeld::E_Objektentf_m, TColor::clRed);
}

void TFeldRechner::E_Bildbreite_PixExit() {
    const TWriteBatch batch(*this);
    TMesswerte& m = Messwerte;
    ReadInputs();
    if (Given(m.Objektgr_m) && Given(m.Bildbreite_Pix) && Given(m.Objektentf_m))
        CalcObjektgr_PixOrZero();
    ShowResults();
    SelectAll(TFeld::E_Bildbreite_Pix);
}

void TFeldRechner::E_Brennweite_realExit() {
    const TWriteBatch batch(*this);
    TMesswerte& m = Messwerte;
    ReadInputs();
    try {
        CalcBrennweite_KB(m);
        if (Missing(m.Brennweite_real))
            m.Bildwinkel = 180;
    } catch (const ArithmeticFault&) {
        m.Brennweite_KB = 0;
    }
    CalcBildwinkel(m, geometry_);

    // No focal length was given, or (in the formula, whose tangent of the whole angle has no
    // meaning beyond 90°) the lens is too short for it. A thin lens takes any focal length.
    const bool exact = geometry_ == TGeometry::Exact;
    if (Missing(m.Brennweite_real) || (!exact && m.Bildwinkel > 90)) {
        if (exact)
            m.Brennweite_real = 0;
        else
            CalcMinBrennweite_real(m);
        ShowResults();
        ShowText(TFeld::E_Brennweite_real, "must be > " + FormatGeneral(m.Brennweite_real));
        rejected_ = true;
        SetColor(TFeld::E_Brennweite_real, TColor::clRed);
        Focus(TFeld::E_Brennweite_real);
        SelectAll(TFeld::E_Brennweite_real);
        return;
    }

    if (Given(m.Objektentf_m) && Given(m.Objektgr_m))
        CalcObjektgr_PixOrZero();
    ShowResults();
    SelectAll(TFeld::E_Brennweite_real);
}

void TFeldRechner::E_Objektgr_PixExit() {
    const TWriteBatch batch(*this);
    TMesswerte& m = Messwerte;
    ReadInputs();
    if (Given(m.Objektgr_Pix)) {
        // Kept as three steps in this order: the distance formula also recomputes the angle,
        // so a second run after a first that gave 0 does not start from the same values.
        if (Given(m.Objektgr_m) && Given(m.Objektentf_m))
            CalcObjektentf_mOrRefuse();
        if (Missing(m.Objektentf_m) && Given(m.Objektgr_m))
            CalcObjektentf_mOrRefuse();
        if (Missing(m.Objektgr_m) && Given(m.Objektentf_m))
            Silently(m, [this](TMesswerte& q) { CalcObjektgr_m(q, geometry_); });
    }
    SelectAll(TFeld::E_Objektgr_Pix);
    ShowResults();
    ShowDistanceRefusal();
}

void TFeldRechner::E_Objektentf_mExit() {
    const TWriteBatch batch(*this);
    TMesswerte& m = Messwerte;
    ReadInputs();
    CalcBildwinkel(m, geometry_);

    // The formula: the object is closer than the 35 mm equivalent focal length; exact geometry:
    // closer than four focal lengths, where the lens forms no sharp image.
    if (geometry_ == TGeometry::Exact ? CloserThanSharpImage(m) : m.Bildwinkel < 0) {
        ShowText(TFeld::E_Objektentf_m, "must be larger");
        rejected_ = true;
        SetColor(TFeld::E_Objektentf_m, TColor::clRed);
        Focus(TFeld::E_Objektentf_m);
        SelectAll(TFeld::E_Objektentf_m);
        return;
    }

    // The pixel size neither feeds its own formula nor changes the real size, so a given and a
    // missing pixel size lead to the same single computation.
    if (Given(m.Objektentf_m)) {
        if (Given(m.Objektgr_m))
            Silently(m, [this](TMesswerte& q) { CalcObjektgr_Pix(q, geometry_); });
        else if (Given(m.Objektgr_Pix))
            Silently(m, [this](TMesswerte& q) { CalcObjektgr_m(q, geometry_); });
    }
    SelectAll(TFeld::E_Objektentf_m);
    ShowResults();
}

void TFeldRechner::E_Objektgr_mExit() {
    const TWriteBatch batch(*this);
    TMesswerte& m = Messwerte;
    ReadInputs();
    // As in the distance rule: whether the pixel size was given does not change its formula.
    if (Given(m.Objektgr_m)) {
        if (Given(m.Objektentf_m))
            Silently(m, [this](TMesswerte& q) { CalcObjektgr_Pix(q, geometry_); });
        else if (Given(m.Objektgr_Pix))
            CalcObjektentf_mOrRefuse();
    }
    SelectAll(TFeld::E_Objektgr_m);
    ShowResults();
    ShowDistanceRefusal();
}

void TFeldRechner::Exit(TFeld feld) {
    if (!HasExitRule(feld))
        return;
    TComputation computation{feld, Texts(), {}};
    switch (feld) {
    case TFeld::E_Bildbreite_Pix:
        E_Bildbreite_PixExit();
        break;
    case TFeld::E_Brennweite_real:
        E_Brennweite_realExit();
        break;
    case TFeld::E_Objektgr_Pix:
        E_Objektgr_PixExit();
        break;
    case TFeld::E_Objektentf_m:
        E_Objektentf_mExit();
        break;
    default:
        E_Objektgr_mExit();
        break;
    }
    computation.after = Texts();
    last_ = std::move(computation);
}

std::array<std::string, kAlleFelder.size()> TFeldRechner::Texts() {
    std::array<std::string, kAlleFelder.size()> texts;
    for (TFeld feld : kAlleFelder)
        texts[IndexOf(feld)] = Text(feld);
    return texts;
}

void TFeldRechner::Recompute() {
    if (!last_)
        return;
    const TWriteBatch batch(*this);
    const TComputation last = *last_;
    for (TFeld feld : kAlleFelder) {
        const std::size_t i = IndexOf(feld);
        if (last.after[i] != last.before[i] && Text(feld) == last.after[i])
            SetFieldText(feld, last.before[i]);
    }
    // The angle of view is never read from its field: the rules after the distance's own take
    // it as computed, in the geometry that computed it.
    Messwerte.Objektentf_m = QuantityOf(Text(TFeld::E_Objektentf_m));
    CalcBildwinkel(Messwerte, geometry_);
    if (last.rule)
        Exit(*last.rule);
    else
        CameraChange();
}

// Enter is recognised here and nowhere else; the window hands over every key it sees.
void TFeldRechner::KeyDown(TFeld feld, int key, unsigned /*modifiers*/) {
    if (key == kKeyEnter)
        Exit(feld);
}

void TFeldRechner::E_Bildbreite_PixKeyDown(int key, unsigned modifiers) {
    KeyDown(TFeld::E_Bildbreite_Pix, key, modifiers);
}

void TFeldRechner::E_Brennweite_realKeyDown(int key, unsigned modifiers) {
    KeyDown(TFeld::E_Brennweite_real, key, modifiers);
}

void TFeldRechner::E_Objektgr_PixKeyDown(int key, unsigned modifiers) {
    KeyDown(TFeld::E_Objektgr_Pix, key, modifiers);
}

void TFeldRechner::E_Objektentf_mKeyDown(int key, unsigned modifiers) {
    KeyDown(TFeld::E_Objektentf_m, key, modifiers);
}

void TFeldRechner::E_Objektgr_mKeyDown(int key, unsigned modifiers) {
    KeyDown(TFeld::E_Objektgr_m, key, modifiers);
}

void TFeldRechner::CameraChange() {
    const TWriteBatch batch(*this);
    TComputation computation{std::nullopt, Texts(), {}};
    kameraChanged_ = true;
    E_Brennweite_realExit();
    E_Objektgr_PixExit();
    computation.after = Texts();
    last_ = std::move(computation);
}

void TFeldRechner::SetFieldText(TFeld feld, const std::string& text) {
    const TWriteBatch batch(*this);
    ShowText(feld, text);
}

bool TFeldRechner::ApplyField(TFeld feld, const std::string& text) {
    const TWriteBatch batch(*this);
    SetFieldText(feld, text);
    rejected_ = false;
    KeyDown(feld, kKeyEnter, 0);
    return !rejected_;
}

} // namespace quorvex

// The field reader, the field writer and the five exit rules, driven the way a user drives the
// window: type into a field, then leave it by Tab or press Enter in it.

#include "FakeFields.h"
#include "FeldRechner.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::FakeWindowFields;

namespace {

enum Fld { Chip, Bild, Real, KB, Pix, Winkel, Entf, GrM, kFieldCount };
enum How { Tab, Enter };

// A field being typed into, then left by Tab or Enter. nullptr: the text is left as it stands.
struct Step {
    Fld field;
    const char* typed;
    How how;
};

constexpr int kAny = -1;

struct Expect {
    Fld field;
    const char* text = nullptr;       // nullptr: not checked
    std::optional<TColor> color = {}; // not checked when empty
    int selected = kAny;              // 0 or 1; kAny: not checked
};

struct RuleCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expect> expect;
    std::optional<Fld> focus = {}; // where the focus ends
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kNames[] = {"E_ChipBreite",    "E_Bildbreite_Pix", "E_Brennweite_real",
                              "E_Brennweite_KB", "E_Objektgr_Pix",   "E_Bildwinkel",
                              "E_Objektentf_m",  "E_Objektgr_m"};

// The calculator on fake fields, with the camera of the worked examples (22.7 mm sensor, 3072
// pixels) behind the loader, and the texts the window starts with.
class FakeWindow {
  public:
    FakeWindow()
        : rechner(fields_.Felder(), [this](IField& width, IField& chip) {
              ++loads;
              width.SetText("3072");
              chip.SetText("22.7");
          }) {}

    FakeField& operator[](Fld f) { return fields_[static_cast<TFeld>(f)]; }

    // The start-up read, with the focus put into the focal length.
    void Start() {
        rechner.ReadInputs();
        (*this)[Real].SetFocus();
    }

    void Run(const Step& step) {
        FakeField& field = (*this)[step.field];
        field.SetFocus();
        if (step.typed != nullptr) {
            field.text = step.typed;
            field.selected = false;
        }
        if (step.how == Enter) {
            KeyDown(step.field, kKeyEnter, 0);
            return;
        }
        // Tab moves the focus to the next control first; the rule may take it back.
        (*this)[NextInTabOrder(step.field)].SetFocus();
        Exit(step.field);
    }

    void Exit(Fld f) {
        switch (f) {
        case Bild:
            rechner.E_Bildbreite_PixExit();
            break;
        case Real:
            rechner.E_Brennweite_realExit();
            break;
        case Pix:
            rechner.E_Objektgr_PixExit();
            break;
        case Entf:
            rechner.E_Objektentf_mExit();
            break;
        case GrM:
            rechner.E_Objektgr_mExit();
            break;
        default:
            FAIL() << kNames[f] << " has no rule";
        }
    }

    void KeyDown(Fld f, int key, unsigned modifiers) {
        switch (f) {
        case Bild:
            rechner.E_Bildbreite_PixKeyDown(key, modifiers);
            break;
        case Real:
            rechner.E_Brennweite_realKeyDown(key, modifiers);
            break;
        case Pix:
            rechner.E_Objektgr_PixKeyDown(key, modifiers);
            break;
        case Entf:
            rechner.E_Objektentf_mKeyDown(key, modifiers);
            break;
        case GrM:
            rechner.E_Objektgr_mKeyDown(key, modifiers);
            break;
        default:
            FAIL() << kNames[f] << " has no key handler";
        }
    }

    // The editable fields in tab order; the camera list stands for whatever follows the last.
    static Fld NextInTabOrder(Fld f) {
        switch (f) {
        case Bild:
            return Real;
        case Real:
            return Pix;
        case Pix:
            return Entf;
        case Entf:
            return GrM;
        default:
            return KB; // a control without a rule
        }
    }

    std::optional<Fld> FocusedField() {
        for (int f = 0; f < kFieldCount; ++f)
            if (fields_.focus.field == &(*this)[static_cast<Fld>(f)])
                return static_cast<Fld>(f);
        return std::nullopt;
    }

    int loads = 0;

  private:
    FakeWindowFields fields_;

  public:
    TFeldRechner rechner;
};

const char* ColorName(TColor c) {
    switch (c) {
    case TColor::clWindow:
        return "clWindow";
    case TColor::clInfoBk:
        return "clInfoBk";
    case TColor::clRed:
        return "clRed";
    case TColor::clYellow:
        return "clYellow";
    }
    return "?";
}

void ExpectFields(FakeWindow& w, const std::vector<Expect>& expect) {
    for (const Expect& e : expect) {
        const FakeField& field = w[e.field];
        if (e.text != nullptr) {
            EXPECT_EQ(field.text, e.text) << field.name;
        }
        if (e.color) {
            EXPECT_STREQ(ColorName(field.color), ColorName(*e.color)) << field.name;
        }
        if (e.selected != kAny) {
            EXPECT_EQ(field.selected, e.selected == 1) << field.name << " selection";
        }
    }
}

constexpr TColor W = TColor::clWindow;
constexpr TColor I = TColor::clInfoBk;
constexpr TColor R = TColor::clRed;
constexpr TColor Y = TColor::clYellow;

const Step kFocal100{Real, "100", Tab};

class ExitRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ExitRules, TextsColoursFocusAndSelection) {
    const RuleCase& c = GetParam();
    FakeWindow w;
    w.Start();
    for (const Step& step : c.steps) {
        for (int f = 0; f < kFieldCount; ++f)
            w[static_cast<Fld>(f)].textsSet.clear();
        w.Run(step);
    }
    ExpectFields(w, c.expect);
    // The rule reads, computes and shows, but writes each field once, with its last text.
    for (int f = 0; f < kFieldCount; ++f)
        EXPECT_LE(w[static_cast<Fld>(f)].textsSet.size(), 1u) << kNames[f];
    if (c.focus) {
        EXPECT_EQ(w.FocusedField(), c.focus) << "focus";
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ExitRules,
    ::testing::Values(
        RuleCase{"StartUpRead",
                 {},
                 {{Chip, "22.7", I},
                  {Bild, "3072", W},
                  {Real, "100.00", W},
                  {KB, "0", I},
                  {Winkel, "0.000\xC2\xB0", I},
                  {Pix, "0", R},
                  {Entf, "0.000", R},
                  {GrM, "0.000", R}},
                 Real},
        RuleCase{"Focal100",
                 {kFocal100},
                 {{KB, "159", I}, {Winkel, "12.950\xC2\xB0", I}, {Real, "100.00", W, 1}},
                 Pix},
        RuleCase{"Focal5TooShort",
                 {{Real, "5", Tab}},
                 {{KB, "8", I}, {Winkel, "132.500\xC2\xB0", I}, {Real, "must be > 11.35", R, 1}},
                 Real},
        RuleCase{"FocalEmpty",
                 {{Real, "", Tab}},
                 {{KB, "0", I}, {Winkel, "180.000\xC2\xB0", I}, {Real, "must be > 11.35", R, 1}},
                 Real},
        RuleCase{"FocalZeroByEnter",
                 {{Real, "0", Enter}},
                 {{Winkel, "180.000\xC2\xB0"}, {Real, "must be > 11.35", R, 1}},
                 Real},
        // Left unchanged, the correction text reads as 0 and is written anew.
        RuleCase{"FocalCorrectionTextKeepsTheFocus",
                 {{Real, "5", Tab}, {Real, nullptr, Tab}},
                 {{Winkel, "180.000\xC2\xB0"}, {Real, "must be > 11.35", R, 1}},
                 Real},
        // Another rule's read replaces the correction text by 0.
        RuleCase{"CorrectionTextReadByAnotherRule",
                 {{Real, "5", Tab}, {Pix, nullptr, Tab}},
                 {{Real, "0.00", R}}},
        RuleCase{"Distance10",
                 {kFocal100, {Entf, "10", Enter}},
                 {{Winkel, "12.750\xC2\xB0", I},
                  {Entf, "10.000", W, 1},
                  {Pix, "0", R},
                  {GrM, "0.000", R}},
                 Entf},
        RuleCase{"RealSize",
                 {kFocal100, {Entf, "10", Enter}, {GrM, "1.8", Tab}},
                 {{Pix, "2444", W}, {Entf, "10.000", W}, {GrM, "1.800", W, 1}}},
        RuleCase{"PixelSizeRecomputesDistance",
                 {kFocal100, {Entf, "10", Enter}, {GrM, "1.8", Tab}, {Pix, "2444", Tab}},
                 {{Entf, "10.001", W}, {Pix, "2444", W, 1}, {GrM, "1.800", W}},
                 Entf},
        // With all three object values given, the distance and real-size rules recompute the
        // pixel size.
        RuleCase{"DistanceRecomputesPixelSize",
                 {kFocal100, {Entf, "10", Enter}, {GrM, "1.8", Tab}, {Entf, "20", Tab}},
                 {{Winkel, "12.850\xC2\xB0"}, {Pix, "1212", W}, {GrM, "1.800", W}}},
        RuleCase{"RealSizeRecomputesPixelSize",
                 {kFocal100, {Entf, "10", Enter}, {GrM, "1.8", Tab}, {GrM, "3.6", Tab}},
                 {{Pix, "4889", Y}, {Entf, "10.000", W}}},
        RuleCase{"DistanceTooSmall",
                 {kFocal100, {Entf, "0.05", Tab}},
                 {{Entf, "must be larger", R, 1}, {Winkel, "12.950\xC2\xB0", I}},
                 Entf},
        // Left unchanged, "must be larger" reads as 0 and the missing distance is accepted.
        RuleCase{"DistanceCorrectionTextReadsAsZero",
                 {kFocal100, {Entf, "0.05", Tab}, {Entf, nullptr, Tab}},
                 {{Entf, "0.000", R, 1}},
                 GrM},
        RuleCase{
            "EnterInUnchangedImageWidth", {{Bild, nullptr, Enter}}, {{Bild, "3072", W, 1}}, Bild},
        RuleCase{"NegativeDistanceReadsPositive", {{Entf, "-3", Tab}}, {{Entf, "3.000", W, 1}}},
        RuleCase{"PixelSizeWiderThanImage", {{Pix, "4000", Tab}}, {{Pix, "4000", Y, 1}}},
        // The read already writes 2445; the rule selects it and the writer leaves it alone.
        RuleCase{"PixelSizeRoundedByTheReadStaysSelected",
                 {{Pix, "2444.7", Tab}},
                 {{Pix, "2445", W, 1}}},
        // q = (0.01 m * 1000) / (22.7 mm * pixel size / 3072) is about 1.4: a close-up.
        RuleCase{"CloseUpDistance",
                 {kFocal100, {Entf, "0.3", Tab}, {GrM, "0.01", Tab}},
                 {{Entf, "0.300", Y}, {GrM, "0.010", W}}},
        // With no angle yet the real size computes to 0, so q is 0.
        RuleCase{"CloseUpWithZeroRealSize",
                 {{Pix, "2444", Tab}, {Entf, "10", Tab}},
                 {{Entf, "10.000", Y}, {GrM, "0.000", R}}},
        // Without an angle the pixel size cannot be computed: the real-size rule keeps the
        // old pixel size, the image-width rule zeroes it.
        RuleCase{"FaultInRealSizeRuleIsSilent",
                 {{Pix, "500", Tab}, {Entf, "10", Tab}, {GrM, "1.8", Tab}},
                 {{Pix, "500", W}, {GrM, "1.800", W}}},
        RuleCase{"FaultInImageWidthRuleZeroes",
                 {{Pix, "500", Tab}, {Entf, "10", Tab}, {GrM, "1.8", Tab}, {Bild, nullptr, Enter}},
                 {{Pix, "0", R}, {Bild, "3072", W, 1}}},
        RuleCase{"TooLargeForADouble", {{GrM, "1E400", Tab}}, {{GrM, "0.000", R}}},
        // Focal length, distance and real size given: the focal length rule computes the pixel
        // size; the image width rule does too, with the angle as last computed.
        RuleCase{"FocalRuleComputesPixelSize",
                 {{Entf, "10", Tab}, {GrM, "1.8", Tab}, kFocal100},
                 {{Pix, "2444", W}, {Real, "100.00", W, 1}}},
        // The shortest focal length the rule names is still too short: 18 mm equivalent gives
        // 2 atan(18 / 18) 180 / 3.1415926 = 90.0000015 degrees, just above 90, because the
        // formulas divide by pi to eight digits.
        RuleCase{"ShortestFocalLengthIsStillTooShort",
                 {{Real, "11.35", Tab}},
                 {{KB, "18", I}, {Winkel, "90.000\xC2\xB0", I}, {Real, "must be > 11.35", R, 1}},
                 Real},
        // Without a focal length the angle is 180 degrees and tan(3.1415926) = -5.3589793E-8, so
        // the pixel size is (2444 / -5.3589793E-8) * 3072 / 3.6 = -3.8916863467E13: the last
        // shown digit needs the extended intermediates.
        RuleCase{"PixelSizeAtTheStraightAngle",
                 {{Entf, "3.6", Tab}, {GrM, "2444", Tab}, {Real, "", Tab}, {GrM, nullptr, Tab}},
                 {{Winkel, "180.000\xC2\xB0"}, {Pix, "-3.8916863E13", R}, {Real, "0.00", R}}},
        RuleCase{"ImageWidthRuleComputesPixelSize",
                 {kFocal100, {Entf, "10", Tab}, {GrM, "1.8", Tab}, {Bild, "6144", Tab}},
                 {{Pix, "4889", W}, {Bild, "6144", W, 1}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// An unreadable, empty or zero entry reads as 0 and turns its field red.
TEST(FieldRead, UnreadableEmptyOrZeroEntriesReadAsZero) {
    struct Entry {
        Fld field;
        const char* zeroText;
    };
    for (const Entry& entry : {Entry{Bild, "0"}, Entry{Pix, "0"}, Entry{Entf, "0.000"},
                               Entry{GrM, "0.000"}, Entry{Real, "must be > 11.35"}}) {
        for (const char* typed : {"abc", "", "0", "1,5", "\t12"}) {
            FakeWindow w;
            w.Start();
            w.Run({entry.field, typed, Tab});
            EXPECT_EQ(w[entry.field].text, entry.zeroText)
                << kNames[entry.field] << " <- " << typed;
            EXPECT_EQ(w[entry.field].color, TColor::clRed)
                << kNames[entry.field] << " <- " << typed;
        }
    }
}

TEST(FieldRead, CameraIsLoadedOnlyWhenChanged) {
    FakeWindow w;
    w.Start();
    EXPECT_EQ(w.loads, 1);
    EXPECT_FALSE(w.rechner.KameraChanged());
    w.Run(kFocal100);
    EXPECT_EQ(w.loads, 1);

    // A camera change loads the row again, over whatever the user typed, and runs the
    // focal-length rule on the new camera.
    w.Run({Bild, "1000", Tab});
    EXPECT_EQ(w[Bild].text, "1000");
    w[KB].text = "stale";
    w.rechner.CameraChange();
    EXPECT_EQ(w.loads, 2);
    EXPECT_FALSE(w.rechner.KameraChanged());
    EXPECT_EQ(w[Bild].text, "3072");
    EXPECT_EQ(w[KB].text, "159");
}

// One field exit reads each readable field once and hands each field at most its final colour:
// a colour the steps only pass through (yellow -> window -> yellow) never reaches the window.
TEST(FieldSeam, OneExitReadsEachFieldOnceAndSetsEachColourOnce) {
    FakeWindow w;
    w.Start();
    w.Run(kFocal100);
    w.Run({Entf, "0.3", Enter});
    w.Run({GrM, "0.01", Tab});
    ASSERT_EQ(w[Entf].color, Y);
    for (int f = 0; f < kFieldCount; ++f) {
        w[static_cast<Fld>(f)].reads = 0;
        w[static_cast<Fld>(f)].coloursSet.clear();
    }

    w.Run({Entf, "0.4", Tab});

    for (Fld f : {Chip, Bild, Real, Pix, Entf, GrM})
        EXPECT_EQ(w[f].reads, 1) << kNames[f];
    for (Fld f : {KB, Winkel})
        EXPECT_EQ(w[f].reads, 0) << kNames[f];
    for (int f = 0; f < kFieldCount; ++f)
        EXPECT_LE(w[static_cast<Fld>(f)].coloursSet.size(), 1u) << kNames[f];
    EXPECT_EQ(w[Entf].coloursSet, std::vector<TColor>{Y});
}

// Every operation writes each field at most once, with its last text. The one field written
// twice is a focal length refused by a camera change: the refusal's text goes in before the
// focus (which arrives with it), and the pixel-size rule's read then replaces it by 0.00.
TEST(FieldSeam, EachOperationWritesEachFieldOnce) {
    FakeWindowFields fields;
    struct {
        std::string width = "3072", chip = "22.7";
    } camera;
    TFeldRechner rechner{fields.Felder(), [&](IField& width, IField& chip) {
                             width.SetText(camera.width);
                             chip.SetText(camera.chip);
                         }};
    rechner.ReadInputs();
    rechner.ApplyField(TFeld::E_Brennweite_real, "100");
    rechner.ApplyField(TFeld::E_Objektentf_m, "10");
    rechner.ApplyField(TFeld::E_Objektgr_m, "1.8");

    const struct {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> focalLengthTexts = {}; // when written twice
    } steps[] = {
        {"camera change",
         [&] {
             camera = {"6000", "23.6"};
             rechner.CameraChange();
         }},
        {"width applied", [&] { rechner.ApplyField(TFeld::E_Bildbreite_Pix, "4000.4"); }},
        {"new geometry",
         [&] {
             rechner.SetGeometry(TGeometry::Exact);
             rechner.Recompute();
         }},
        {"geometry back",
         [&] {
             rechner.SetGeometry(TGeometry::Formula);
             rechner.Recompute();
         }},
        {"pixel size applied", [&] { rechner.ApplyField(TFeld::E_Objektgr_Pix, "1999.6"); }},
        {"short focal length", [&] { rechner.ApplyField(TFeld::E_Brennweite_real, "12"); }},
        {"camera change refusing the focal length",
         [&] {
             camera = {"6000", "36"};
             rechner.CameraChange();
         },
         {"must be > 18", "0.00"}},
    };
    for (const auto& step : steps) {
        for (TFeld feld : kAlleFelder)
            fields[feld].textsSet.clear();
        step.run();
        std::size_t written = 0;
        for (TFeld feld : kAlleFelder) {
            const std::vector<std::string>& texts = fields[feld].textsSet;
            written += texts.size();
            if (feld == TFeld::E_Brennweite_real && !step.focalLengthTexts.empty())
                EXPECT_EQ(texts, step.focalLengthTexts) << step.name;
            else
                EXPECT_LE(texts.size(), 1u) << step.name << ": " << FieldName(feld);
        }
        EXPECT_GT(written, 0u) << step.name;
    }
}

// The sensor width is never written back: it keeps the camera's own text.
TEST(FieldWrite, SensorWidthKeepsTheCamerasText) {
    FakeWindow w;
    w.Start();
    w.rechner.Messwerte.ChipBreite = 30;
    w.rechner.ShowResults();
    EXPECT_EQ(w[Chip].text, "22.7");
    EXPECT_EQ(w[Chip].textsSet.size(), 1u); // the camera's load
}

// Filling a field from outside: a plain text runs no rule; an applied one runs the field's rule
// as Enter does, leaving the focus alone unless the rule rejects the text.
TEST(FieldByName, SetTextRunsNoRuleApplyRunsItAsEnterDoes) {
    FakeWindow w;
    w.Start();
    w[Pix].SetFocus();

    w.rechner.SetFieldText(TFeld::E_Brennweite_real, "50");
    EXPECT_EQ(w[Real].text, "50");
    EXPECT_EQ(w[KB].text, "0");

    w.rechner.ApplyField(TFeld::E_Brennweite_real, "100");
    EXPECT_EQ(w[KB].text, "159");
    EXPECT_EQ(w[Real].text, "100.00");
    EXPECT_TRUE(w[Real].selected);
    EXPECT_EQ(w.FocusedField(), Pix);

    // A field without a rule only takes the text.
    w.rechner.ApplyField(TFeld::E_ChipBreite, "45");
    EXPECT_EQ(w[Chip].text, "45");
    EXPECT_EQ(w[KB].text, "159");

    w.rechner.ApplyField(TFeld::E_Objektentf_m, "0.05");
    EXPECT_EQ(w[Entf].text, "must be larger");
    EXPECT_EQ(w.FocusedField(), Entf);
}

class CommaSeparator : public ::testing::Test {
  protected:
    void SetUp() override { SetSeparators(",", "."); }
    void TearDown() override { SetSeparators(".", ","); }
};

TEST_F(CommaSeparator, ReadsAndWritesWithTheDecimalSeparator) {
    FakeWindow w;
    w.Start();
    // The fake camera's "22.7" is written for a point separator.
    EXPECT_EQ(w[Chip].color, TColor::clRed);
    w[Chip].text = "22,7";
    w.Run({Real, "100,0", Tab});
    EXPECT_EQ(w[Chip].color, TColor::clInfoBk);
    EXPECT_EQ(w[Real].text, "100,00");
    EXPECT_EQ(w[Winkel].text, "12,950\xC2\xB0");
    w.Run({Real, "5", Tab});
    EXPECT_EQ(w[Real].text, "must be > 11,35");
}

TEST(KeyHandlers, OnlyEnterRunsTheRuleWhateverTheModifiers) {
    FakeWindow w;
    w.Start();
    for (Fld f : {Bild, Real, Pix, Entf, GrM}) {
        w[f].text = "7.4";
        w.KeyDown(f, 'A', 0);
        w.KeyDown(f, 9, 0);
        EXPECT_EQ(w[f].text, "7.4") << kNames[f];
        w.KeyDown(f, kKeyEnter, 0x02000000); // with a modifier held
        EXPECT_NE(w[f].text, "7.4") << kNames[f];
    }
}

} // namespace

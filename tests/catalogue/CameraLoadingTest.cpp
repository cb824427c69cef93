// The field reader loading the selected camera through the catalogue: a catalogue whose first
// row is valid, an empty catalogue (no camera selected) and a missing one (no rows at all).

#include "FakeFields.h"
#include "FeldRechner.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::FakeWindowFields;
using quorvex::testing::RecordingMessages;

namespace {

const std::string kIncorrect = "camera.txt: incorrect data";

// The fields with the texts the window starts with, and the calculator bound to the catalogue
// the way the window binds it.
struct CatalogueWindow {
    explicit CatalogueWindow(TKatalog loaded, int selectedIndex)
        : katalog(std::move(loaded)), selected(selectedIndex) {}

    TKatalog katalog;
    int selected;
    RecordingMessages messages;
    FakeWindowFields fields;
    FakeField& E_ChipBreite = fields.E_ChipBreite;
    FakeField& E_Bildbreite_Pix = fields.E_Bildbreite_Pix;
    FakeField& E_Brennweite_real = fields.E_Brennweite_real;
    FakeField& E_Brennweite_KB = fields.E_Brennweite_KB;
    FakeField& E_Objektgr_Pix = fields.E_Objektgr_Pix;
    FakeField& E_Bildwinkel = fields.E_Bildwinkel;
    FakeField& E_Objektentf_m = fields.E_Objektentf_m;
    FakeField& E_Objektgr_m = fields.E_Objektgr_m;
    TFeldRechner rechner{fields.Felder(), [this](IField& width, IField& chip) {
                             LoadKameradaten(katalog, selected, width, chip, messages);
                         }};
};

TKatalog Fixture(const std::string& name) {
    return LoadKameraListe(std::filesystem::path(QUORVEX_TEST_DATA) / "catalogue" / name);
}

TEST(CameraLoading, FirstCameraAtStartUp) {
    CatalogueWindow w(Fixture("comma_widths.txt"), 0);
    w.rechner.ReadInputs();
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.E_Bildbreite_Pix.text, "3000");
    EXPECT_EQ(w.E_ChipBreite.text, "22.7");
    EXPECT_EQ(w.E_ChipBreite.color, TColor::clInfoBk);
    EXPECT_EQ(w.E_Brennweite_real.text, "100.00");
}

// A sensor width with text after it does not parse: it reads as 0 and its field turns red.
TEST(CameraLoading, UnreadableSensorWidthReadsAsZero) {
    CatalogueWindow w(Fixture("text_after_width.txt"), 0);
    w.rechner.ReadInputs();
    EXPECT_EQ(w.E_ChipBreite.text, "23.5 mm");
    EXPECT_EQ(w.E_ChipBreite.color, TColor::clRed);
    EXPECT_EQ(w.rechner.Messwerte.ChipBreite, 0);
}

// An empty catalogue lists no camera, so nothing is selected when the start-up read runs.
TEST(CameraLoading, EmptyCatalogueAtStartUp) {
    TKatalog katalog = Fixture("empty.txt");
    ASSERT_EQ(katalog.ItemCount(), 0u);
    CatalogueWindow w(std::move(katalog), -1);
    w.rechner.ReadInputs();
    EXPECT_EQ(w.messages.shown, std::vector<std::string>{kIncorrect});
    EXPECT_EQ(w.E_ChipBreite.text, "");
    EXPECT_EQ(w.E_ChipBreite.color, TColor::clRed);
    EXPECT_EQ(w.E_Bildbreite_Pix.text, "0");
    EXPECT_EQ(w.E_Bildbreite_Pix.color, TColor::clRed);
    EXPECT_FALSE(w.rechner.KameraChanged());
}

// Without a catalogue the start-up empties both fields and skips the read; the first field
// exit then loads "no camera".
TEST(CameraLoading, MissingCatalogueAtFirstFieldExit) {
    CatalogueWindow w(TKatalog(), -1);
    w.E_ChipBreite.SetText("");
    w.E_Bildbreite_Pix.SetText("");
    w.E_Brennweite_real.text = "";

    w.rechner.E_Brennweite_realExit();
    EXPECT_EQ(w.messages.shown, std::vector<std::string>{kIncorrect});
    EXPECT_EQ(w.E_ChipBreite.text, "");
    EXPECT_EQ(w.E_Bildbreite_Pix.text, "0");
    EXPECT_EQ(w.E_Brennweite_KB.text, "0");
    EXPECT_EQ(w.E_Brennweite_real.text, "must be > 0");
    EXPECT_EQ(w.E_Brennweite_real.color, TColor::clRed);
    EXPECT_EQ(w.fields.focus.field, &w.E_Brennweite_real);

    // The camera is loaded once; later exits show no further message.
    w.rechner.E_Objektgr_PixExit();
    EXPECT_EQ(w.messages.shown.size(), 1u);
}

} // namespace

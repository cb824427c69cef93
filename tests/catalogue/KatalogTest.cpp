// The compact catalogue the window keeps: loading a camera by index, including the indexes that
// select no row, and the rows and items read back from the one block of bytes.

#include "FakeFields.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::RecordingMessages;

namespace {

TKatalog Fixture(const std::string& name) {
    return LoadKameraListe(std::filesystem::path(QUORVEX_TEST_DATA) / "catalogue" / name);
}

TEST(Katalog, RowsAndItemsFromOneBlock) {
    const TKatalog katalog = ParseKatalog("  A 1 2\r\nB 3 4\n\nC 5 6\n\rD");
    ASSERT_EQ(katalog.RowCount(), 6u);
    EXPECT_EQ(katalog.Row(0), "  A 1 2");
    EXPECT_EQ(katalog.Row(1), "B 3 4");
    EXPECT_EQ(katalog.Row(2), "");
    EXPECT_EQ(katalog.Row(4), "");
    EXPECT_EQ(katalog.Row(5), "D");
    EXPECT_EQ(katalog.ItemCount(), 2u);
    EXPECT_EQ(katalog.Item(0), "A ");
    EXPECT_EQ(katalog.Item(5), "");
}

// Rows are found from every 16th row's start, so every row of a longer catalogue is read back,
// across all kinds of break and rows longer than the scan's window.
TEST(Katalog, EveryRowOfALongCatalogue) {
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i) {
        // Rows 7 and 8 are longer than the scan's window of 256 bytes, one of them ending in a CR.
        const std::string longName = i == 7 || i == 8 ? std::string(700, 'x') : std::string();
        expected.push_back("Cam" + std::to_string(i) + longName + " 1000 " + std::to_string(i));
        bytes += expected.back();
        if (i == 20) {
            bytes += "\n\r"; // two breaks: an empty row, which ends the list items
            expected.emplace_back();
        } else {
            bytes += breaks[i % 3];
        }
    }
    TKatalog katalog = ParseKatalog(bytes);
    ASSERT_EQ(katalog.RowCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(katalog.Row(i), expected[i]) << "row " << i;
    EXPECT_EQ(katalog.ItemCount(), 21u);
    EXPECT_EQ(katalog.Item(17), "Cam17 ");
    EXPECT_EQ(katalog.Item(8), "Cam8" + std::string(700, 'x') + " ");
    EXPECT_THROW(katalog.Row(expected.size()), std::out_of_range);

    // The whole list in one pass: the file's items up to the empty row, then an added camera.
    katalog.AddItem("Added", 4000, 23.5);
    std::vector<std::string_view> items(expected.begin(), expected.begin() + 21);
    items.push_back(katalog.ItemRow(21));
    EXPECT_EQ(katalog.ItemRows(), items);
}

struct TIndexCase {
    int index;
    std::string bildbreite;
    std::string chipbreite;
    bool incorrect;
};

TEST(Katalog, LoadsTheCameraAtAnIndex) {
    const TKatalog katalog = Fixture("comma_widths.txt");
    ASSERT_EQ(katalog.RowCount(), 3u);
    const std::vector<TIndexCase> cases = {
        {0, "3000", "22.7", false},
        {2, "3000", "22.7", false},
        {-1, "", "", true}, // nothing selected
        {3, "", "", true},  // past the last row
    };
    for (const TIndexCase& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        FakeField bildbreite("E_Bildbreite_Pix", nullptr, "old");
        FakeField chipbreite("E_ChipBreite", nullptr, "old");
        RecordingMessages messages;
        LoadKameradaten(katalog, c.index, bildbreite, chipbreite, messages);
        EXPECT_EQ(bildbreite.text, c.bildbreite);
        EXPECT_EQ(chipbreite.text, c.chipbreite);
        EXPECT_EQ(messages.shown.size(), c.incorrect ? 1u : 0u);
    }
}

TEST(Katalog, UnreadableFileFailsLikeTheRowList) {
    EXPECT_THROW(LoadKameraListe(std::filesystem::path(QUORVEX_TEST_DATA) / "catalogue"),
                 CatalogueOpenError);
}

} // namespace

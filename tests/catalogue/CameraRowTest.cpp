// A camera row: split into the image width and sensor width field texts, its name and item, its
// image width as a number, and a derived camera composed into one.

#include "CameraRow.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace quorvex;

namespace {

// The fixture's row `index`; an index outside the rows stands for no camera: an empty row.
std::string FixtureRow(const std::string& name, int index) {
    const TKatalog katalog =
        LoadKameraListe(std::filesystem::path(QUORVEX_TEST_DATA) / "catalogue" / name);
    if (index < 0 || static_cast<std::size_t>(index) >= katalog.RowCount())
        return {};
    return std::string(katalog.Row(static_cast<std::size_t>(index)));
}

struct RowCase {
    const char* file;
    int index;
    const char* decimal;
    const char* bildbreite;
    const char* chipBreite;
    bool incorrect;
    friend void PrintTo(const RowCase& c, std::ostream* os) {
        *os << c.file << " row " << c.index << ", decimal separator " << c.decimal;
    }
};

class CameraRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(CameraRow, SplitsIntoBothTexts) {
    const RowCase& c = GetParam();
    const TCameraRowTexts texts = SplitCameraRow(FixtureRow(c.file, c.index), c.decimal);
    EXPECT_EQ(texts.imageWidth, c.bildbreite);
    EXPECT_EQ(texts.sensorWidth, c.chipBreite);
    EXPECT_EQ(texts.complete, !c.incorrect);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CameraRow,
    ::testing::Values(RowCase{"control_chars.txt", 0, ".", "4000", "17.3", false},
                      RowCase{"control_chars.txt", 0, ",", "4000", "17,3", false},
                      RowCase{"control_chars.txt", 1, ".", "3000", "23.5\x7f", false},
                      RowCase{"blank_then_tab.txt", 0, ".", "3000", "22.7", false},
                      // A tab alone is part of the name: only one value is left after it.
                      RowCase{"tab_without_blank.txt", 0, ".", "", "22.7", true},
                      RowCase{"tab_without_blank.txt", 0, ",", "", "22,7", true},
                      RowCase{"text_after_width.txt", 0, ".", "3000", "23.5 mm", false},
                      RowCase{"one_value.txt", 0, ".", "", "3000", true},
                      RowCase{"one_value.txt", 1, ".", "", "CameraX", true},
                      RowCase{"comma_widths.txt", 0, ".", "3000", "22.7", false},
                      RowCase{"comma_widths.txt", 0, ",", "3000", "22,7", false},
                      RowCase{"comma_widths.txt", 1, ".", "3000", "1.234.5", false},
                      RowCase{"comma_widths.txt", 1, ",", "3000", "1,234,5", false},
                      RowCase{"comma_widths.txt", 2, ",", "3000", "22.7", false},
                      // A separator of several bytes replaces each comma whole.
                      RowCase{"comma_widths.txt", 0, "\xD9\xAB", "3000",
                              "22\xD9\xAB"
                              "7",
                              false},
                      RowCase{"blank_line.txt", 1, ".", "", "", true},
                      // No camera selected, or an index past the rows: an empty row.
                      RowCase{"cr_only.txt", -1, ".", "", "", true},
                      RowCase{"cr_only.txt", 2, ".", "", "", true},
                      RowCase{"empty.txt", -1, ".", "", "", true},
                      RowCase{"empty.txt", 0, ".", "", "", true}));

TEST(CameraRowParts, NameItemAndImageWidth) {
    const struct {
        const char* row;
        const char* name;
        long imageWidth;
    } cases[] = {
        {" \tNikon_D90  4288 23,6\r", "Nikon_D90", 4288},
        {"Canon_EOS_5D 4368 35,8 mm", "Canon_EOS_5D", 4368},
        // One value: the row names no camera, and the value is the sensor width.
        {"CameraX 3000", "CameraX", 0},
        {"CameraX", "", 0},
        {"Cam x4000 17,3", "Cam", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraRowName(c.row), c.name) << c.row;
        EXPECT_EQ(CameraRowItem(c.row), *c.name ? std::string(c.name) + " " : "") << c.row;
        EXPECT_EQ(CameraRowImageWidth(c.row), c.imageWidth) << c.row;
    }
}

TEST(CameraRowParts, ComposedRowReadsBack) {
    // 24.2349 mm and 22.7451 mm to two decimals by hand: 24.23 and 22.75.
    EXPECT_EQ(ComposeCameraRow("Nikon_D5600", 24, 24.2349), "Nikon_D5600 24 24,23");
    const std::string row = ComposeCameraRow("Nikon_D5600", 6000, 22.7451);
    EXPECT_EQ(row, "Nikon_D5600 6000 22,75");
    EXPECT_EQ(CameraRowName(row), "Nikon_D5600");
    EXPECT_EQ(CameraRowImageWidth(row), 6000);
    const TCameraRowTexts texts = SplitCameraRow(row, ".");
    EXPECT_TRUE(texts.complete);
    EXPECT_EQ(texts.imageWidth, "6000");
    EXPECT_EQ(texts.sensorWidth, "22.75");
}

} // namespace

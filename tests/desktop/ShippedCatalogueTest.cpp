// The shipped catalogue data/cameras.txt through the catalogue library: every row becomes a list
// item with its own name, loads without "camera.txt: incorrect data", and gives a positive image
// width and sensor width as the field reader parses them.

#include "CatalogueLists.h"
#include "FakeFields.h"
#include "Kameraliste.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::RecordingMessages;

namespace {

class ShippedCatalogue : public ::testing::Test {
  protected:
    void SetUp() override { SetSeparators(".", ","); }
    void TearDown() override { SetSeparators(".", ","); }
    const TKatalog katalog = LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);
    const quorvex::testing::CatalogueLists liste = quorvex::testing::ListsOf(katalog);
};

} // namespace

TEST_F(ShippedCatalogue, EveryRowIsAListedCamera) {
    ASSERT_GT(liste.rows.size(), 1000u);
    // An empty line would end the list early and hide the cameras after it.
    ASSERT_EQ(liste.items.size(), liste.rows.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < liste.rows.size(); ++i) {
        const std::string& row = liste.rows[i];
        const std::string name = row.substr(0, row.find(' '));
        EXPECT_EQ(liste.items[i], name + " ") << "row " << i + 1 << ": " << row;
        EXPECT_TRUE(names.insert(name).second) << "row " << i + 1 << " repeats " << name;
    }
}

TEST_F(ShippedCatalogue, EveryRowGivesPositiveWidths) {
    for (std::size_t i = 0; i < liste.rows.size(); ++i) {
        FakeField bildbreite("E_Bildbreite_Pix"), chipbreite("E_ChipBreite");
        RecordingMessages messages;
        LoadKameradaten(katalog, static_cast<int>(i), bildbreite, chipbreite, messages);
        SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + liste.rows[i]);
        EXPECT_TRUE(messages.shown.empty());
        long double pixels = 0, millimetres = 0;
        EXPECT_NO_THROW(pixels = ParseNumber(bildbreite.text));
        EXPECT_NO_THROW(millimetres = ParseNumber(chipbreite.text));
        EXPECT_TRUE(std::isfinite(pixels) && pixels > 0);
        EXPECT_TRUE(std::isfinite(millimetres) && millimetres > 0);
    }
}

// Field texts of 10 MB: each is read in one pass, gives its value or 0, and its field is red
// exactly when the value is 0. The suite's time limit catches a hang or a quadratic read.

#include "FakeFields.h"
#include "FeldRechner.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvex;
using quorvex::testing::FakeField;
using quorvex::testing::FakeWindowFields;

namespace {

constexpr std::size_t k10MB = 10u << 20;

struct HugeText {
    const char* what;
    std::string text;
    double value;
};

} // namespace

TEST(HostileField, TenMegabyteTextsReadAsTheirValueOrZero) {
    SetSeparators(".", ",");
    const HugeText cases[] = {
        {"digits beyond the extended range", std::string(k10MB, '9'), 0},
        {"letters", std::string(k10MB, 'x'), 0},
        {"a fraction too small for any number", "0." + std::string(k10MB, '0') + "1", 0},
        {"leading zeros", std::string(k10MB, '0') + "5", 5},
        {"leading blanks", std::string(k10MB, ' ') + "7", 7},
        {"digits scaled back into range", "1" + std::string(4000, '0') + "E-3999", 10},
        {"a decimal separator after 10 MB of digits", std::string(k10MB, '1') + ".", 0},
    };
    for (const HugeText& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindowFields fields;
        fields.E_ChipBreite.text = "22.7";
        fields.E_Bildbreite_Pix.text = "3072";
        for (FakeField* field :
             {&fields.E_Objektgr_Pix, &fields.E_Objektentf_m, &fields.E_Objektgr_m})
            field->text = c.text;
        // No camera to load: the fields above stand for it.
        TFeldRechner rechner(fields.Felder(), [](IField&, IField&) {});

        rechner.E_Objektentf_mExit();

        for (FakeField* field :
             {&fields.E_Objektgr_Pix, &fields.E_Objektentf_m, &fields.E_Objektgr_m}) {
            SCOPED_TRACE(field->name);
            EXPECT_EQ(field->color == TColor::clRed, c.value == 0);
            EXPECT_LT(field->text.size(), 20u);
        }
        EXPECT_EQ(rechner.Messwerte.Objektgr_m, c.value);
        EXPECT_EQ(fields.E_Objektgr_m.text, FormatFixed(c.value, 8, 3));
    }
}

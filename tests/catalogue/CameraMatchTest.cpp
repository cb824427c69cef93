// Finding a photo's camera in the catalogue: real Exif maker and model strings against the
// shipped catalogue, every catalogue name finding itself, and the choice among several rows.

#include "CameraMatch.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvex {
namespace {

const TKatalog& Shipped() {
    static const TKatalog katalog = LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);
    return katalog;
}

std::string Name(const TKatalog& katalog, std::size_t item) {
    std::string name = katalog.Item(item);
    if (!name.empty())
        name.pop_back(); // the blank that ends every list text
    return name;
}

// The names found, joined by " + "; empty when none.
std::string Found(const TKatalog& katalog, std::string_view maker, std::string_view model) {
    std::string names;
    for (std::size_t item : MatchCamera(katalog, maker, model))
        names += (names.empty() ? "" : " + ") + Name(katalog, item);
    return names;
}

struct ExifCase {
    const char* maker;
    const char* model;
    const char* expected; // catalogue name, or "" for none
};

template <std::size_t N> void ExpectFound(const TKatalog& katalog, const ExifCase (&cases)[N]) {
    for (const ExifCase& c : cases)
        EXPECT_EQ(Found(katalog, c.maker, c.model), c.expected)
            << '"' << c.maker << "\" / \"" << c.model << '"';
}

TEST(CameraMatch, ExifNamesFindTheirCatalogueRows) {
    const ExifCase cases[] = {
        {"Canon", "Canon EOS 300D DIGITAL", "Canon_EOS_300D"},
        {"NIKON CORPORATION", "NIKON D810", "Nikon_D810"},
        {"SONY", "ILCE-7", "Sony_Alpha_7"},
        {"OLYMPUS IMAGING CORP.  ", "E-M5            ", "Olympus_OM-D_E-M5"},
        {"Canon", "Canon EOS 500D", "Canon_EOS_500D"},
        {"Canon", "Canon EOS REBEL T1i", "Canon_EOS_Rebel_T1i_/_500D"},
        // A longer name is another camera, never its prefix's.
        {"NIKON CORPORATION", "NIKON D800E", "Nikon_D800E"},
        {"NIKON CORPORATION", "NIKON D800", "Nikon_D800"},
        {"NIKON CORPORATION", "NIKON D5", ""},
        {"Canon", "Canon EOS 5D Mark II", "Canon_EOS_5D_Mark_II"},
        {"Canon", "Canon EOS 5D", "Canon_EOS_5D"},
        {"Canon", "Canon EOS 7D Mark II", "Canon_EOS_7D_Mark_II"},
        // Product line words decide only where the exact name is in the catalogue.
        {"Canon", "Canon EOS D30", "Canon_EOS_D30"},
        {"Canon", "Canon PowerShot D30", "Canon_PowerShot_D30"},
        {"Canon", "Canon PowerShot A5", "Canon_PowerShot_A5"},
        {"Canon", "Canon EOS 700D", "Canon_EOS_Rebel_T5i_/_700D"},
        {"Canon", "Canon EOS REBEL T5i", "Canon_EOS_Rebel_T5i_/_700D"},
        {"Canon", "Canon EOS Kiss X4", "Canon_EOS_Rebel_T2i_/_Kiss_X4_/_550D"},
        {"Canon", "Canon EOS R5", ""},
        // Sony's codes: a version suffix names its own model or nothing.
        {"SONY", "DSC-RX100", "Sony_Cybershot_DSC_RX100"},
        {"SONY", "DSC-RX100M2", "Sony_Cybershot_DSC_RX100_II"},
        {"SONY", "DSC-RX100M3", "Sony_Cybershot_DSC-RX100_III"},
        {"SONY", "DSC-RX100M7", ""},
        {"SONY", "DSC-RX1RM2", ""},
        {"SONY", "ILCE-7M2", ""},
        {"SONY", "ILCE-7M a", ""}, // a letter after the M is no version
        {"SONY", "DSC-RX100M z", ""},
        {"SONY", "ILCE-7R", "Sony_Alpha_7R"},
        {"SONY", "ILCE-6000", "Sony_Alpha_a6000"},
        {"SONY", "ILCA-77M2", "Sony_A77_II"},
        {"SONY", "NEX-5N", "Sony_Alpha_NEX-5N"},
        {"SONY", "DSC-W800", "Sony_Cybershot_DSC_W800"},
        {"SONY", "Cyber-shot", ""},
        {"NIKON", "E5700", "Nikon_Coolpix_5700"},
        {"NIKON", "COOLPIX P7000", "Nikon_Coolpix_P7000"},
        // Maker aliases, and a maker that sells under another brand.
        {"EASTMAN KODAK COMPANY", "KODAK Z650 ZOOM DIGITAL CAMERA", "Kodak_EasyShare_Z650"},
        {"EASTMAN KODAK COMPANY", "KODAK DX6490 ZOOM DIGITAL CAMERA", "Kodak_DX6490"},
        {"Asahi Optical Co.,Ltd", "PENTAX Optio 430", "Pentax_Optio_430"},
        {"RICOH IMAGING COMPANY, LTD.", "PENTAX K-3", "Pentax_K-3"},
        {"OM Digital Solutions", "E-M10", "Olympus_OM-D_E-M10"},
        {"KONICA MINOLTA", "DYNAX 5D", "Konica-Minolta_Dynax_5D"},
        {"Minolta Co., Ltd.", "DiMAGE 7", "Minolta_DiMAGE_7"},
        {"CASIO COMPUTER CO.,LTD.", "EX-Z750", "Casio_Exilim_EX-Z750"},
        {"Panasonic", "DMC-FZ200", "Panasonic_Lumix_DMC-FZ200"},
        {"Panasonic", "DMC-TZ100", "Panasonic_Lumix_DMC-ZS100_/_TZ100"},
        {"LEICA CAMERA AG", "M9 Digital Camera", "Leica_M9"},
        {"FUJIFILM", "X-T1", "Fujifilm_X-T1"},
        {"Apple", "iPhone 6", "Apple_iPhone_6"},
        {"Apple", "iPhone 6 Plus", "Apple_iPhone_6_Plus"},
        // Words run together, model lists, brackets and a Z for Zoom.
        {"FUJIFILM", "FinePixS2Pro", "Fujifilm_FinePix_S2_Pro"},
        {"FUJIFILM", "FinePixS1Pro", "Fujifilm_FinePix_S1_Pro"},
        {"EASTMAN KODAK COMPANY", "KODAK EASYSHARE Touch Camera, M5370", "Kodak_EasyShare_M5370"},
        {"OLYMPUS OPTICAL CO.,LTD", "E-20,E-20N,E-20P", "Olympus_E-20"},
        {"OLYMPUS IMAGING CORP.", "FE230/X790", "Olympus_FE-230"},
        {"Samsung Techwin", "<KENOX S730  / Samsung S730>", "Samsung_S730"},
        {"SEIKO EPSON CORP.", "PhotoPC 3000Z", "Epson_PhotoPC_3000_Zoom"},
        // Letters after the number as initials, feature words the camera leaves out, Olympus's
        // Stylus written u (mju) or S, and a camera's own name first in its list, where the
        // catalogue's row for its other market's name disagrees (C-960 Zoom against D-460 Zoom).
        {"OLYMPUS OPTICAL CO.,LTD", "C8080WZ", "Olympus_C-8080_Wide_Zoom"},
        {"OLYMPUS OPTICAL CO.,LTD", "C5060WZ", "Olympus_C-5060_Wide_Zoom"},
        {"OLYMPUS IMAGING CORP.", "TG-830", "Olympus_TG-830_iHS"},
        {"OLYMPUS IMAGING CORP.", "TG-1", "Olympus_Tough_TG-1_iHS"},
        {"OLYMPUS OPTICAL CO.,LTD", "C960Z,D460Z", "Olympus_C-960_Zoom"},
        {"OLYMPUS IMAGING CORP.", "u1020,S1020", "Olympus_Stylus_1020"},
        {"OLYMPUS IMAGING CORP.", "u1030SW,S1030SW", "Olympus_Stylus_1030_SW"},
        {"OLYMPUS IMAGING CORP.", "E-1/E-20", "Olympus_E-1"},
        // ... and none of them widens a match: a listed model the catalogue lacks, a Z that is no
        // Zoom, letters that are not all the initials, one letter that is no Zoom, a version
        // numeral, a u or S before no number, another maker's u, a run-together prefix.
        {"OLYMPUS IMAGING CORP.", "FE231/X791", ""},
        {"SEIKO EPSON CORP.", "PhotoPC Z3000", ""},
        {"OLYMPUS OPTICAL CO.,LTD", "C8080W", ""},
        {"OLYMPUS OPTICAL CO.,LTD", "C8080WZX", ""},
        {"OLYMPUS OPTICAL CO.,LTD", "C8080WZ2", ""},
        {"RICOH IMAGING COMPANY, LTD.", "PENTAX K-3 II", ""},
        {"OLYMPUS IMAGING CORP.", "TG-831", ""},
        {"OLYMPUS IMAGING CORP.", "u-mini", ""},
        {"OLYMPUS IMAGING CORP.", "u1021,S1021", ""},
        {"SAMSUNG", "u1020", ""},
        {"OLYMPUS IMAGING CORP.", "A/B/C/D/E/F/G/FE230", "Olympus_FE-230"}, // eight names
        {"OLYMPUS IMAGING CORP.", "A/B/C/D/E/F/G/H/FE230", ""},             // nine: no list
        {"FUJIFILM", "FinePixS2", ""},
        {"Canon", "Canon EOS 5DMarkII", "Canon_EOS_5D_Mark_II"},
        // Nothing to go by.
        {"", "", ""},
        {"NIKON CORPORATION", "", ""},
        {"", "D810", ""},
        {"Unknown Maker", "D810", ""},
    };
    ExpectFound(Shipped(), cases);
}

// Every catalogue name, written as a camera would write it, finds its own row.
TEST(CameraMatch, EveryCatalogueNameFindsItself) {
    const TKatalog& katalog = Shipped();
    ASSERT_EQ(katalog.ItemCount(), 3626u);
    for (std::size_t item = 0; item < katalog.ItemCount(); ++item) {
        const std::string name = Name(katalog, item);
        const std::size_t underscore = name.find('_');
        const std::string maker = name.substr(0, underscore);
        std::string model = name.substr(underscore + 1);
        model = model.substr(0, model.find("_/_"));
        const std::vector<std::size_t> found = MatchCamera(katalog, maker, maker + " " + model);
        EXPECT_EQ(found, std::vector<std::size_t>{item}) << name;
    }
}

// An added row's name: the catalogue's maker where the maker aliases know it, company suffixes
// dropped where they do not, and the model without the maker.
TEST(CameraMatch, NewCamerasAreNamedLikeTheCatalogue) {
    const ExifCase cases[] = {
        {"JK Imaging, Ltd.", "KODAK PIXPRO SP360", "Kodak_PIXPRO_SP360"},
        {"EASTMAN KODAK COMPANY", "KODAK C1530 DIGITAL CAMERA", "Kodak_C1530_DIGITAL_CAMERA"},
        {"NIKON CORPORATION", "NIKON Z 9", "Nikon_Z_9"},
        {"RICOH IMAGING COMPANY, LTD.", "PENTAX K-3 Mark III", "Pentax_K-3_Mark_III"},
        {"OLYMPUS IMAGING CORP.", "E-M1MarkIII", "Olympus_E-M1MarkIII"},
        {"Apple", "iPhone 15 Pro", "Apple_iPhone_15_Pro"},
        {"Xiaomi Communications Co., Ltd.", "Redmi  Note 8", "Xiaomi_Communications_Redmi_Note_8"},
        {"Fairphone B.V. Inc", "FP4", "Fairphone_B.V._FP4"},
        {"Brand", "", "Brand"},
        {"", "Cam 1", "Cam_1"},
        {"Canon", "Canon", "Canon"},
    };
    for (const ExifCase& c : cases)
        EXPECT_EQ(NewCatalogueName(Shipped(), c.maker, c.model), c.expected)
            << '"' << c.maker << "\" / \"" << c.model << '"';
}

// The list's spelling of a maker is taken from a row's name alone, and only when it is a name:
// a row without values, or a name with a control byte, gives the photo's own spelling.
TEST(CameraMatch, NewNameTakesTheListsSpellingOnlyFromAProperName) {
    const struct {
        const char* catalogue;
        const char* expected;
    } cases[] = {
        {"CANON_EOS_5D 4368 35,8\n", "CANON_EOS_1"},
        {"CANON\n", "Canon_EOS_1"},
        {"Can\x04on_EOS_5D 4368 35,8\n", "Canon_EOS_1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewCatalogueName(ParseKatalog(c.catalogue), "Canon", "EOS 1"), c.expected)
            << c.catalogue;
}

TEST(CameraMatch, OverlongNamesFindNothing) {
    const std::string longModel = "EOS 5D Mark II" + std::string(5000, 'X');
    EXPECT_TRUE(MatchCamera(Shipped(), "Canon", longModel).empty());
    EXPECT_TRUE(MatchCamera(Shipped(), std::string(1 << 20, 'C'), "EOS 5D").empty());
}

// Letters after a number are initials only of whole words: two letters or more (a Zoom's Z
// aside), never a version numeral, never part of a word.
TEST(CameraMatch, InitialsStandOnlyForWholeWords) {
    const TKatalog katalog = ParseKatalog("Brand_X5_Extra 2000 5,0\n"
                                          "Brand_K-3_Infrared_Imaging 3000 23,5\n"
                                          "Brand_C-70_Wide_Angle 1000 7,0\n"
                                          "Brand_C-80_W_Angle 1000 7,0\n"
                                          "Brand_Q-9_Super_Zoom 1000 7,0\n");
    const ExifCase cases[] = {
        {"Brand", "X5E", ""},
        {"Brand", "K-3 II", ""},
        {"Brand", "C70WA", "Brand_C-70_Wide_Angle"},
        {"Brand", "C70 WA", "Brand_C-70_Wide_Angle"},
        {"Brand", "C70WAX", ""},
        {"Brand", "C80WA", ""},
        {"Brand", "Q9SZ", "Brand_Q-9_Super_Zoom"},
        {"Brand", "Q9Z", ""},
    };
    ExpectFound(katalog, cases);
}

TEST(CameraMatch, SeveralRowsGiveACameraOnlyWhenTheyAgreeOnTheSensor) {
    const TKatalog katalog = ParseKatalog("Brand_Cam_A5 2000 5,0\n"
                                          "Brand_Cam_A5_Zoom 2000 6,0\n"
                                          "Brand_Pro_X1 3000 23,5\n"
                                          "Brand_Pro_X1_Digital 3200 23,5\n"
                                          "Brand_Solo_9 1000 1,0\n"
                                          "Brand_Mk_7 3000 23,5 mm\n"
                                          "Brand_Mk_7_Digital 3000 22,7 mm\n");
    // Neither exact: both rows of each pair are found without their noise words.
    const std::vector<std::size_t> cams = MatchCamera(katalog, "BRAND", "Cam A5 Camera");
    EXPECT_EQ(cams, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(SingleCamera(katalog, cams), std::nullopt);
    const std::vector<std::size_t> pros = MatchCamera(katalog, "BRAND", "Pro X1 zoom");
    EXPECT_EQ(pros, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(SingleCamera(katalog, pros), 2u);
    EXPECT_EQ(SingleCamera(katalog, MatchCamera(katalog, "Brand", "Solo 9")), 4u);
    EXPECT_EQ(SingleCamera(katalog, {}), std::nullopt);
    // The whole sensor width counts, not its last word: 23,5 mm and 22,7 mm disagree.
    const std::vector<std::size_t> marks = MatchCamera(katalog, "Brand", "Mk 7 Camera");
    EXPECT_EQ(marks, (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(SingleCamera(katalog, marks), std::nullopt);
}

} // namespace
} // namespace quorvex

// Filling the calculator from a photo: what each field shows afterwards, where the previous
// photo's values go, and where the fill stops when the focal length is refused.

#include "PhotoFill.h"
#include "FakeFields.h"
#include "FeldRechner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::FakeWindowFields;

namespace {

// A calculator that has measured an object in a previous photo (22.7 mm sensor, 3072 pixels,
// 100 mm, 10 m, 1.8 m); the photo's camera is a 23.6 mm sensor 6000 pixels wide.
struct Filled {
    FakeWindowFields fields;
    bool newCamera = false;
    TFeldRechner rechner{fields.Felder(), [this](IField& width, IField& chip) {
                             chip.SetText(newCamera ? "23.6" : "22.7");
                             width.SetText(newCamera ? "6000" : "3072");
                         }};
    // The pixel size, distance and real size as the camera's pick reads them.
    std::vector<double> atCameraPick;

    Filled() {
        rechner.ApplyField(TFeld::E_Brennweite_real, "100");
        rechner.ApplyField(TFeld::E_Objektentf_m, "10");
        rechner.ApplyField(TFeld::E_Objektgr_m, "1.8");
    }

    void Fill(const TPhotoFill& fill) {
        FillFromPhoto(rechner, fill, [this] {
            const TMesswerte read = rechner.PeekInputs();
            atCameraPick = {read.Objektgr_Pix, read.Objektentf_m, read.Objektgr_m};
            newCamera = true;
            rechner.CameraChange();
        });
    }
};

TEST(FillFromPhoto, FieldsAfterTheFill) {
    const struct {
        const char* name;
        TPhotoFill fill;
        // Expected texts of: image width, focal length, 35 mm equivalent, angle, distance,
        // object size (pixel), object size (m); the focal length's focus after a refusal.
        std::vector<std::string> texts;
        bool focalRefused;
    } cases[] = {
        {"every value",
         {"6000", "50", "2.500"},
         {"6000", "50.00", "76", "25.770°", "2.500", "0", "0.000"},
         false},
        {"smaller image than the camera's largest",
         {"3000", "50", ""},
         {"3000", "50.00", "76", "26.560°", "0.000", "0", "0.000"},
         false},
        {"nothing but the camera",
         {"", "", ""},
         {"6000", "100.00", "153", "13.460°", "0.000", "0", "0.000"},
         false},
        {"focal length too short for the model",
         {"6000", "5", "2.500"},
         {"6000", "must be > 11.8", "8", "133.900°", "2.500", "0", "0.000"},
         true},
    };
    for (const auto& c : cases) {
        Filled f;
        auto& w = f.fields;
        for (TFeld feld : kAlleFelder)
            w[feld].textsSet.clear();
        f.Fill(c.fill);
        // The previous photo's object sizes and distance are gone before the camera is picked.
        EXPECT_EQ(f.atCameraPick,
                  (std::vector<double>{0, std::strtod(c.fill.distance.c_str(), nullptr), 0}))
            << c.name;
        // The rules of the fill read each other's texts, but each field is written once.
        for (TFeld feld : kAlleFelder)
            EXPECT_LE(w[feld].textsSet.size(), 1u) << c.name << ": " << FieldName(feld);
        const std::vector<std::string> shown = {w.E_Bildbreite_Pix.text, w.E_Brennweite_real.text,
                                                w.E_Brennweite_KB.text,  w.E_Bildwinkel.text,
                                                w.E_Objektentf_m.text,   w.E_Objektgr_Pix.text,
                                                w.E_Objektgr_m.text};
        EXPECT_EQ(shown, c.texts) << c.name;
        EXPECT_EQ(w.focus.field == &w.E_Brennweite_real, c.focalRefused) << c.name;
    }
}

} // namespace

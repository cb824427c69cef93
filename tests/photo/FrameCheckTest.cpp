// Whether a photo was cropped, resized or stitched: untouched photos of cameras whose
// catalogue width is approximate are the camera's own frame; a resized or cropped photo is not.
//
// The sizes are those of real photos: each camera's largest image as it writes it, its smaller
// sizes, and the same photos resized or cropped in an editor that kept the camera's record.

#include "FrameCheck.h"
#include "CameraMatch.h"
#include "CameraRow.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::photo;

namespace {

TEST(FrameCheck, UntouchedPhotosPassAndEditedOnesAreNamed) {
    struct Case {
        const char* what;
        FrameSizes sizes;
        FrameVerdict expected;
    };
    const Case cases[] = {
        // The catalogue's approximate widths before they were mended, and untouched photos.
        {"D40, 3008 against 3045", {3008, 2000, 3008, 2000, 3045}, FrameVerdict::AsTaken},
        {"D90, 4288 against 4281", {4288, 2848, 4288, 2848, 4281}, FrameVerdict::AsTaken},
        {"5D, 4368 against 4365", {4368, 2912, 4368, 2912, 4365}, FrameVerdict::AsTaken},
        {"LX3, 3776 against 3665", {3776, 2520, 3776, 2520, 3665}, FrameVerdict::AsTaken},
        {"no size recorded", {3008, 2000, 0, 0, 3045}, FrameVerdict::AsTaken},
        {"block padding recorded", {2592, 1944, 2592, 1952, 2592}, FrameVerdict::AsTaken},
        {"the D90's medium size", {3216, 2136, 3216, 2136, 4288}, FrameVerdict::AsTaken},
        {"no catalogue width", {1000, 700, 4288, 2848, 0}, FrameVerdict::AsTaken},
        // Edited.
        {"D90 resized to half", {2144, 1424, 4288, 2848, 4288}, FrameVerdict::Changed},
        {"D90 cropped at the top", {4288, 2400, 4288, 2848, 4288}, FrameVerdict::Changed},
        {"resized, record updated, no camera aspect",
         {2000, 1700, 2000, 1700, 4288},
         FrameVerdict::Changed},
        {"resized, nothing recorded", {1500, 1000, 0, 0, 3008}, FrameVerdict::Changed},
        {"stitched wider", {9000, 2848, 9000, 2848, 4288}, FrameVerdict::Changed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeFrame(c.sizes), c.expected) << c.what;
}

// The shipped catalogue gives these cameras the width of the photos they write.
TEST(FrameCheck, MendedCatalogueWidthsAreTheCamerasOwn) {
    const TKatalog katalog = LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);
    const struct {
        const char* maker;
        const char* model;
        long width;
    } cameras[] = {{"NIKON CORPORATION", "NIKON D40", 3008},
                   {"NIKON CORPORATION", "NIKON D90", 4288},
                   {"Canon", "Canon EOS 5D", 4368},
                   {"Panasonic", "DMC-LX3", 3776}};
    for (const auto& camera : cameras) {
        const auto row = SingleCamera(katalog, MatchCamera(katalog, camera.maker, camera.model));
        ASSERT_TRUE(row) << camera.model;
        EXPECT_EQ(CameraRowImageWidth(katalog.ItemRow(*row)), camera.width) << camera.model;
    }
}

} // namespace

// Choosing a photo's camera from what its file records: the camera named only in XMP, and a
// cropped photo of a camera the catalogue lacks, whose sensor follows from the recorded frame
// where that frame is one the calculator can take.

#include "PhotoCamera.h"
#include "Kameraliste.h"
#include "ReadPhoto.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvex::photo {
namespace {

const std::filesystem::path kPhotos = QUORVEX_PHOTO_DATA;

const TKatalog& Shipped() {
    static const TKatalog katalog = LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);
    return katalog;
}

PhotoRecord Read(const char* file) {
    const ReadResult result = ReadPhotoFile(kPhotos / file);
    EXPECT_EQ(result.failure, ReadFailure::None) << file << ": " << result.message;
    return result.record;
}

TEST(PhotoCamera, ACameraNamedOnlyInXmpIsFound) {
    const CameraChoice choice = ChooseCamera(Shipped(), Read("xmp-only.jpg"), 24, 16, nullptr);
    EXPECT_EQ(choice.kind, CameraChoice::Kind::CatalogueRow);
    EXPECT_EQ(choice.name, "Fujifilm_FinePix_S1_Pro");
}

// cropped-frame.jpg: 20 x 16 pixels cut from the camera's 24 x 16 frame, a focal length of 35 mm
// and a 35 mm equivalent of 52 mm. The sensor's diagonal is 43.27 mm x 35 / 52 = 29.13 mm; in a
// 24 x 16 frame its long side is 29.13 mm x 24 / sqrt(24^2 + 16^2) = 24.23 mm. The photo's own
// 20 x 16 would give 29.13 mm x 20 / sqrt(20^2 + 16^2) = 22.74 mm.
TEST(PhotoCamera, ACroppedPhotosSensorFollowsFromTheRecordedFrame) {
    const PhotoRecord cropped = Read("cropped-frame.jpg");
    const double diagonal = 43.27 * 35 / 52; // the 35 mm frame's diagonal, as the rule has it
    const CameraChoice choice = ChooseCamera(Shipped(), cropped, 20, 16, nullptr);
    ASSERT_EQ(choice.kind, CameraChoice::Kind::NewRow);
    EXPECT_NEAR(choice.sensorWidth, diagonal * 24 / std::hypot(24.0, 16.0), 1e-9);
    EXPECT_NEAR(choice.sensorWidth, 24.23, 0.005);
    EXPECT_EQ(choice.frameLongSide, 24);
    EXPECT_EQ(choice.frameShortSide, 16);
    // The row is the camera's: its full image, of which the photo is a part.
    EXPECT_EQ(choice.name, "Nikon_D5600");
    EXPECT_EQ(choice.imageWidth, 24);

    // Uncropped, or with a recorded frame the photo does not fit in (an enlargement, or a
    // frame that is no frame), the photo's own aspect ratio.
    // A frame wider than the image width field shows whole (2147483647 would show as
    // 2.1474836E9) is no frame either.
    const struct {
        long exifWidth, exifHeight, longSide, shortSide;
    } ownAspect[] = {{24, 16, 24, 16}, {16, 24, 24, 16}, {0, 0, 20, 16},
                     {12, 8, 20, 16},  {24, 10, 20, 16}, {2147483647, 1717986918, 20, 16}};
    for (const auto& c : ownAspect) {
        PhotoRecord record = cropped;
        record.exifWidth = c.exifWidth;
        record.exifHeight = c.exifHeight;
        const CameraChoice own = ChooseCamera(Shipped(), record, c.longSide, c.shortSide, nullptr);
        const double expected = diagonal * double(c.longSide) / std::hypot(c.longSide, c.shortSide);
        EXPECT_NEAR(own.sensorWidth, expected, 1e-9) << c.exifWidth << " x " << c.exifHeight;
        EXPECT_EQ(own.frameLongSide, 0);
        EXPECT_EQ(own.imageWidth, c.longSide);
    }
    // Nor is a row added for a photo that wide itself.
    EXPECT_EQ(ChooseCamera(Shipped(), cropped, 2147483647, 1, nullptr).kind,
              CameraChoice::Kind::Unknown);
}

} // namespace
} // namespace quorvex::photo

// The side panel's lines about the camera beside the photo: the vertical angle from the
// catalogue's sensor where the photo records no 35 mm equivalent, whose 35 mm equivalent is
// which, and the hint for a photo that is not the camera's own image.

#include "PhotoPanel.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

struct PanelLines : ::testing::Test {
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// A Canon photo as a catalogue row fills the calculator: 22.2 mm sensor, 4272 pixels.
TPhotoFacts Canon(QSize size) {
    TPhotoFacts facts;
    facts.fileName = QStringLiteral("IMG_0001.JPG");
    facts.record.hasMetadata = true;
    facts.record.maker = "Canon";
    facts.record.model = "Canon EOS 450D";
    facts.record.focalLength = 50;
    facts.record.exifWidth = size.width();
    facts.record.exifHeight = size.height();
    facts.camera.kind = photo::CameraChoice::Kind::CatalogueRow;
    facts.imageSize = size;
    facts.sensorWidth = 22.2;
    facts.cameraImageWidth = 4272;
    facts.calculatorEquivalent = 50 * 36 / 22.2;
    return facts;
}

QString LineStarting(const QStringList& lines, const QString& start) {
    for (const QString& line : lines)
        if (line.startsWith(start))
            return line;
    return {};
}

TEST_F(PanelLines, VerticalAngleComesFromTheCataloguesSensorWhenThePhotoRecordsNoEquivalent) {
    // 22.2 mm × 2848 / 4272 = 14.8 mm high; 2 × atan(7.4 / 50) = 16.8°.
    for (const QSize size : {QSize(4272, 2848), QSize(2848, 4272)}) {
        const QStringList lines = PhotoPanelLines(Canon(size));
        EXPECT_EQ(LineStarting(lines, "Vertical angle"),
                  "Vertical angle of view: 16.8° (focused at infinity)");
    }
    TPhotoFacts unknown = Canon({4272, 2848});
    unknown.sensorWidth = 0;
    EXPECT_EQ(LineStarting(PhotoPanelLines(unknown), "Vertical angle"), QString());
}

TEST_F(PanelLines, TheCamerasEquivalentIsToldApartFromTheCalculators) {
    TPhotoFacts facts = Canon({4272, 2848});
    facts.record.focalLength35 = 29;
    facts.calculatorEquivalent = 31;
    const QString line = LineStarting(PhotoPanelLines(facts), "35 mm equivalent");
    EXPECT_TRUE(line.startsWith("35 mm equivalent recorded by the camera: 29 mm (by the diagonal)"))
        << line.toStdString();
    EXPECT_TRUE(line.contains("the calculator's: 31 mm (by the width")) << line.toStdString();
}

TEST_F(PanelLines, APhotoThatIsNotTheCamerasOwnImageGetsAHint) {
    const QString hint = QStringLiteral("The photo's long side");
    const struct {
        const char* name;
        QSize size;
        QSize exif; // as the camera (or an editor after it) recorded it
        bool hinted;
    } cases[] = {
        {"the camera's full image", {4272, 2848}, {4272, 2848}, false},
        {"the full image turned upright", {2848, 4272}, {4272, 2848}, false},
        {"the camera's smaller size", {2256, 1504}, {2256, 1504}, false},
        {"cropped, the camera's size left in Exif", {3000, 2000}, {4272, 2848}, true},
        {"cropped to another shape", {3000, 1500}, {3000, 1500}, true},
        {"a stitched panorama", {30000, 2800}, {30000, 2800}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPhotoFacts facts = Canon(c.size);
        facts.record.exifWidth = c.exif.width();
        facts.record.exifHeight = c.exif.height();
        const QString line = LineStarting(PhotoPanelLines(facts), hint);
        EXPECT_EQ(!line.isEmpty(), c.hinted) << line.toStdString();
        if (c.hinted) {
            EXPECT_TRUE(line.contains(QString::number(std::max(c.size.width(), c.size.height()))));
            EXPECT_TRUE(line.contains("cropped, resized or stitched"));
            EXPECT_TRUE(line.contains("right only if it was not resized"));
        }
    }
}

} // namespace
} // namespace quorvex

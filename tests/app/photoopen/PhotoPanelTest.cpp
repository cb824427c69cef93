// The side panel's lines about the camera beside the photo: the angle across the sensor's short
// side and which side of the upright photo that is, whose 35 mm equivalent is which, and the hint
// for a photo that is not the camera's own image.

#include "PhotoPanel.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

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

// The calculator's angle of view is across the sensor's long side; the panel's across the short
// one, which a portrait has across its width.
TEST_F(PanelLines, TheShortSidesAngleSaysWhichSideOfTheUprightPhotoItIs) {
    // 22.2 mm × 2848 / 4272 = 14.8 mm; 2 × atan(7.4 / 50) = 16.8°.
    EXPECT_EQ(LineStarting(PhotoPanelLines(Canon({4272, 2848})), "Angle of view"),
              "Angle of view across the short side: 16.8° (focused at infinity), the photo's "
              "height");
    EXPECT_EQ(LineStarting(PhotoPanelLines(Canon({2848, 4272})), "Angle of view"),
              "Angle of view across the short side: 16.8° (focused at infinity), the upright "
              "photo's width; the calculator's angle of view is across the long side, its height");
    TPhotoFacts unknown = Canon({4272, 2848});
    unknown.sensorWidth = 0;
    EXPECT_EQ(LineStarting(PhotoPanelLines(unknown), "Angle of view"), QString());
}

// The camera's 35 mm equivalent is by the diagonal, the calculator's by the width: for a sensor
// of 4:3, the calculator's is 36 × 5 / (43.27 × 4) = 1.04 times the camera's. The panel says so
// only where that is why the two differ.
TEST_F(PanelLines, TheSensorsShapeIsGivenOnlyWhereItExplainsTheDifference) {
    const QString because = QStringLiteral("They differ because the sensor's sides are not 3:2");
    const struct {
        const char* name;
        QSize frame;
        double focal, camera, calculator;
        bool explained;
    } cases[] = {
        // 12 mm × 36 / 17.3 mm = 24.97 mm against 24 mm: the 4:3 shape's 1.04.
        {"4:3, the shape's difference", {4608, 3456}, 12, 24, 24.97, true},
        {"3:2, the same figure", {3008, 2000}, 18, 27, 27.2, false},
        // 4.28 mm × 36 / 4.54 mm = 33.94 mm against 35 mm: the other way from the shape's.
        {"4:3, the camera's own rounding", {3264, 2448}, 4.28, 35, 33.94, false},
        {"3:2, a width that is not the camera's", {6000, 4000}, 50, 50, 52, false},
        // For 16:9 the calculator's is 0.95 times the camera's: 28 mm × 0.95 = 26.7 mm.
        {"16:9, the shape's difference", {4000, 2250}, 5, 28, 26.7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPhotoFacts facts = Canon(c.frame);
        facts.record.focalLength = c.focal;
        facts.record.focalLength35 = c.camera;
        facts.calculatorEquivalent = c.calculator;
        const QString line = LineStarting(PhotoPanelLines(facts), "35 mm equivalent");
        EXPECT_TRUE(line.startsWith(
            QStringLiteral("35 mm equivalent recorded by the camera: %1 mm (by the diagonal); the "
                           "calculator's: %2 mm (by the width")
                .arg(c.camera)
                .arg(std::round(c.calculator))))
            << line.toStdString();
        EXPECT_EQ(line.contains(because), c.explained) << line.toStdString();
    }
}

// A camera the catalogue lacks: its sensor width came from the recorded frame of a cropped photo,
// or from the photo's own shape.
TEST_F(PanelLines, AnAddedCameraSaysWhichFrameItsSensorWidthBelongsTo) {
    TPhotoFacts facts = Canon({5045, 4000});
    facts.camera.kind = photo::CameraChoice::Kind::NewRow;
    facts.camera.name = "Nikon_D5600";
    facts.camera.sensorWidth = 23.5;
    facts.camera.crop = 1.53;
    facts.camera.frameLongSide = 6000;
    facts.camera.frameShortSide = 4000;
    const QString start = QStringLiteral("Not in the catalogue");
    EXPECT_EQ(LineStarting(PhotoPanelLines(facts), start),
              "Not in the catalogue; added to the list for this run: Nikon_D5600, sensor width "
              "23.50 mm from the 35 mm equivalent (crop factor 1.53) and the camera's frame of "
              "6000 × 4000 pixels that Exif records");
    facts.camera.frameLongSide = facts.camera.frameShortSide = 0;
    EXPECT_TRUE(LineStarting(PhotoPanelLines(facts), start).endsWith("the photo's aspect ratio"));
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

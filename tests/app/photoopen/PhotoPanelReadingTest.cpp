// The photo window panel's lines about reading: the parts of the metadata that could not be
// read, and a file of which none could be read, never shown as a photo without metadata.

#include "PhotoPanel.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Checks the lines PhotoPanelLines builds from a TPhotoFacts filled by hand, so no photo file is
// needed. The tests set the fields a line depends on, then look for that exact line, or for a
// phrase that must be missing from the joined text. They keep apart metadata that is absent, read
// in part and not read at all, and also cover an unreadable distance and a preview smaller than
// the full image.
QString Panel(const TPhotoFacts& facts) {
    return PhotoPanelLines(facts).join(u'\n');
}

TEST(PhotoPanelReading, UnreadPartsAreListedBesideTheValuesRead) {
    TPhotoFacts facts;
    facts.fileName = QStringLiteral("phone.heic");
    facts.imageSize = QSize(4000, 1848);
    facts.record.hasMetadata = true;
    facts.record.maker = "samsung";
    facts.record.model = "SM-S911B";
    facts.record.focalLength = 5.4;
    facts.record.unread = {"Not a valid ICC Profile"};
    const QStringList lines = PhotoPanelLines(facts);
    EXPECT_TRUE(lines.contains(QStringLiteral("Could not be read: Not a valid ICC Profile")))
        << Panel(facts).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Camera: samsung SM-S911B")));
    EXPECT_FALSE(Panel(facts).contains(QStringLiteral("No metadata")));
}

// A camera named with a line feed and a right-to-left override, a photo named so too: each
// stays on its own line, in its own order, and no line of the photo's making appears.
TEST(PhotoPanelReading, TextsFromThePhotoDrawNoLinesOfTheirOwn) {
    TPhotoFacts plain;
    plain.fileName = QStringLiteral("photo.jpg");
    plain.imageSize = QSize(4000, 3000);
    plain.record.hasMetadata = true;
    plain.record.maker = "Canon";
    plain.record.model = "EOS";
    plain.record.lens = "EF 50mm";
    plain.record.ignored = {{"Exif.Photo.SubjectDistance", "inf", "infinity"}};
    TPhotoFacts hostile = plain;
    hostile.fileName = QString::fromUtf8("photo\u202Egpj.exe");
    hostile.record.maker = "Canon\r\nDistance: 1.000 m";
    hostile.record.model = "EOS\u2028Focal length: 1 mm";
    hostile.record.lens = "EF 50mm\nSensor: 1 mm\u202E";
    hostile.record.ignored[0].value = "inf\r\nDistance: 2.000 m";
    const QStringList lines = PhotoPanelLines(hostile);
    EXPECT_EQ(lines.size(), PhotoPanelLines(plain).size()) << Panel(hostile).toStdString();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("Distance: 1.000 m")));
        for (const char16_t mark : {u'\n', u'\r', u'\u2028', u'\u202E'})
            EXPECT_FALSE(line.contains(QChar(mark))) << line.toStdString();
    }
}

TEST(PhotoPanelReading, NothingReadIsNotNoMetadata) {
    TPhotoFacts facts;
    facts.fileName = QStringLiteral("IMG_0001.CR3");
    facts.imageSize = QSize(160, 120);
    facts.record.unread = {"the metadata of this raw file, which Quorvex cannot read"};
    const QStringList lines = PhotoPanelLines(facts);
    EXPECT_TRUE(lines.contains(QStringLiteral("Metadata not read: only the image width was "
                                              "filled in")))
        << Panel(facts).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Could not be read: the metadata of this raw file, which Quorvex cannot read")));
    EXPECT_FALSE(Panel(facts).contains(QStringLiteral("No metadata")));

    facts.record.unread.clear();
    EXPECT_TRUE(PhotoPanelLines(facts).contains(
        QStringLiteral("No metadata: only the image width was filled in")));
}

// A PNG whose header says 2147483647 pixels: the image width field, of eight digits, would show
// 2.1474836E9, so it is not filled in, and the panel says so in whole numbers.
TEST(PhotoPanelReading, AnImageWiderThanTheWidthFieldIsSaidNotFilledIn) {
    TPhotoFacts facts;
    facts.fileName = QStringLiteral("wide.png");
    facts.imageSize = QSize(2147483647, 1);
    const QStringList lines = PhotoPanelLines(facts);
    EXPECT_TRUE(lines.contains(QStringLiteral("No metadata: nothing could be filled in")))
        << Panel(facts).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Image: 2147483647 × 1 pixels; wider than the calculator's image width of at most "
        "99999999 pixels, so not filled in")))
        << Panel(facts).toStdString();

    // With metadata, an unknown camera is not said to lack a 35 mm equivalent: it is too wide.
    facts.record.hasMetadata = true;
    facts.record.focalLength = 35;
    facts.record.focalLength35 = 52;
    EXPECT_TRUE(PhotoPanelLines(facts).contains(QStringLiteral(
        "Sensor width unknown: the camera is not in the catalogue, and no camera is derived for "
        "an image wider than the calculator takes; choose a camera with the same sensor in the "
        "list")))
        << Panel(facts).toStdString();

    facts.record = {};
    facts.imageSize = QSize(99999999, 1);
    EXPECT_TRUE(PhotoPanelLines(facts).contains(
        QStringLiteral("Image: 99999999 × 1 pixels; image width 99999999")))
        << Panel(facts).toStdString();
}

TEST(PhotoPanelReading, ADistanceThatCannotBeReadIsNotCalledUnrecorded) {
    TPhotoFacts facts;
    facts.record.hasMetadata = true;
    // The key of the unreadable entry is repeated in brackets at the end of the line, so a user
    // can tell which one it was.
    facts.record.unreadDistances = {"Exif.CanonSi.SubjectDistance"};
    EXPECT_TRUE(PhotoPanelLines(facts).contains(
        QStringLiteral("Distance: the photo records a focus distance Quorvex cannot read "
                       "(Exif.CanonSi.SubjectDistance)")))
        << Panel(facts).toStdString();
    EXPECT_FALSE(Panel(facts).contains(QStringLiteral("not recorded")));
}

TEST(PhotoPanelReading, ARangesEndsAreShownWithItsMiddle) {
    QLocale::setDefault(QLocale::c());
    TPhotoFacts facts;
    facts.record.hasMetadata = true;
    facts.record.distance =
        photo::Distance{0.346, 0.305, 0.387, photo::DistanceSource::AppleFocusRange,
                        "Exif.Apple.FocusDistanceRange"};
    EXPECT_TRUE(PhotoPanelLines(facts).contains(QStringLiteral(
        "Distance: 0.346 m from the Apple focus distance range 0.305–0.387 m, approximate")))
        << Panel(facts).toStdString();
    EXPECT_TRUE(PhotoPanelLines(facts).contains(QStringLiteral(
        "Distances count from the sensor plane (the \u29B6 mark on the camera's body)")))
        << "where distances count from";
    QLocale::setDefault(QLocale::system());
}

TEST(PhotoPanelReading, APreviewSmallerThanTheFullImageIsSaid) {
    TPhotoFacts facts;
    facts.record.hasMetadata = true;
    facts.record.pixelWidth = 6000;
    facts.record.pixelHeight = 4000;
    facts.fromPreview = true;
    // The long sides are compared whatever the orientation: 1620 of the upright preview against
    // 6000 of the sensor's 6000 x 4000.
    facts.imageSize = QSize(1080, 1620); // upright, turned a quarter
    const QString line = QStringLiteral(
        "The embedded preview is smaller than the sensor's full image (1620 against 6000 pixels "
        "on the long side): the image width is the preview's, right for measuring in it");
    EXPECT_TRUE(PhotoPanelLines(facts).contains(line)) << Panel(facts).toStdString();

    // With the pixel size at zero the Exif size is used instead. Its long side is now the height,
    // again 6000, so the same line is expected.
    facts.record.pixelWidth = facts.record.pixelHeight = 0;
    facts.record.exifWidth = 4000;
    facts.record.exifHeight = 6000;
    EXPECT_TRUE(PhotoPanelLines(facts).contains(line)) << Panel(facts).toStdString();

    // Equal long sides, 6000 against 6000, do not count as smaller.
    facts.imageSize = QSize(6000, 4000); // the full image's size
    EXPECT_FALSE(Panel(facts).contains(QStringLiteral("preview is smaller")));
    // The small size comes back, so that the cleared fromPreview is the one reason left for the
    // line to be missing.
    facts.imageSize = QSize(1620, 1080);
    facts.fromPreview = false; // the image itself, however small
    EXPECT_FALSE(Panel(facts).contains(QStringLiteral("preview is smaller")));
}

} // namespace
} // namespace quorvex

// The real photo helper over a folder of pictures for each format it reads, and one of pictures
// in formats it does not read that Qt's plugins would decode: each read one is shown whole, at
// its size and in its colours; each other one reaches no decoder and is refused with the list of
// formats read. Then what a picture costs beyond its size: HEIF files of many tiles, of a large
// XMP, or of a header that lies, and a preview's progressive coefficients. The pictures and how
// they were made: tests/data/pictures/make-pictures.sh and make-crafted-heif.py.

#include "EventLoopWaits.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"
#include "PictureFormat.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <cstring>
#include <unistd.h>

using namespace quorvex;

namespace {

const QString kPictures = QStringLiteral(QUORVEX_TEST_PICTURES);

// What the helper replied for one photo.
struct TOutcome {
    QString readFailure; // the record's refusal of the whole photo
    QString imageFailure;
    std::vector<std::pair<QImage, double>> images;
    int reducedTo = 0;
    bool fromPreview = false;
    bool finished = false;
};

TOutcome Read(const QString& path, TPhotoHelperLimits limits = {}) {
    TPhotoHelper helper(InstalledPhotoHelper(), limits);
    TOutcome outcome;
    // A record that refuses the photo is the last reply.
    QObject::connect(&helper, &TPhotoHelper::RecordRead, [&](const photohelper::TReadReply& reply) {
        outcome.readFailure = QString::fromStdString(reply.message);
        outcome.reducedTo = reply.reducedTo;
        outcome.fromPreview = reply.fromPreview;
        outcome.finished = outcome.finished || reply.failure != 0;
    });
    QObject::connect(&helper, &TPhotoHelper::ImageRead,
                     [&](const QImage& image, double scale, long) {
                         outcome.images.emplace_back(image.copy(), scale);
                     });
    QObject::connect(&helper, &TPhotoHelper::ImageFailed,
                     [&](const QString& message) { outcome.imageFailure = message; });
    QObject::connect(&helper, &TPhotoHelper::Finished, [&] { outcome.finished = true; });
    QSignalSpy failed(&helper, &TPhotoHelper::Failed);
    QString why;
    EXPECT_TRUE(helper.Read(path, why)) << why.toStdString();
    outcome.finished =
        QTest::qWaitFor([&] { return outcome.finished || !failed.isEmpty(); }, test::kHangMs) &&
        outcome.finished;
    EXPECT_TRUE(failed.isEmpty()) << failed.value(0).value(0).toString().toStdString();
    return outcome;
}

QStringList Pictures(const QString& folder) {
    QStringList paths;
    for (const QString& name : QDir(kPictures + "/" + folder).entryList(QDir::Files))
        paths << kPictures + "/" + folder + "/" + name;
    return paths;
}

// Each picture is 24 × 16 pixels, red at the top and blue at the bottom (grey ones lighter at
// the top).
TEST(PictureFormats, EveryPictureOfAFormatReadIsShownWhole) {
    for (const QString folder : {"jpeg", "png", "webp", "tiff", "bmp", "gif", "heic", "avif"}) {
        const QStringList pictures = Pictures(folder);
        ASSERT_FALSE(pictures.isEmpty()) << folder.toStdString();
        for (const QString& path : pictures) {
            SCOPED_TRACE(path.toStdString());
            const TOutcome outcome = Read(path);
            ASSERT_TRUE(outcome.finished);
            EXPECT_TRUE(outcome.readFailure.isEmpty()) << outcome.readFailure.toStdString();
            EXPECT_TRUE(outcome.imageFailure.isEmpty()) << outcome.imageFailure.toStdString();
            ASSERT_FALSE(outcome.images.empty());
            const auto& [image, scale] = outcome.images.back();
            EXPECT_EQ(scale, 1);
            ASSERT_EQ(image.size(), QSize(24, 16));
            const QColor top = image.pixelColor(12, 0);
            const QColor bottom = image.pixelColor(12, 15);
            if (path.contains("grey")) {
                EXPECT_GT(top.lightness(), bottom.lightness());
            } else {
                EXPECT_GT(top.red(), top.blue() + 100) << top.name().toStdString();
                EXPECT_GT(bottom.blue(), bottom.red() + 100) << bottom.name().toStdString();
            }
        }
    }
}

// Files of formats the helper does not decode, each of which one of Qt's plugins would decode:
// those the metadata library reads get as far as their picture, and are refused there with the
// formats that are read (the XMP sidecar is a drawing by its content); the others the metadata
// library refuses. No picture comes of either.
TEST(PictureFormats, EveryOtherFormatIsRefusedBeforeAnyDecoder) {
    const struct {
        const char* folder;
        std::string readFailure;
        std::string imageFailure;
    } folders[] = {
        {"refused", "", photohelper::kUnreadFormat},
        {"unknown", "It is not a photo of a known type.", ""},
    };
    for (const auto& folder : folders) {
        const QStringList pictures = Pictures(folder.folder);
        ASSERT_FALSE(pictures.isEmpty()) << folder.folder;
        for (const QString& path : pictures) {
            SCOPED_TRACE(path.toStdString());
            const TOutcome outcome = Read(path);
            ASSERT_TRUE(outcome.finished);
            EXPECT_EQ(outcome.readFailure.toStdString(), folder.readFailure);
            EXPECT_EQ(outcome.imageFailure.toStdString(), folder.imageFailure);
            EXPECT_TRUE(outcome.images.empty());
        }
    }
}

// A HEIC of one 64 × 64 picture with an XMP item of `xmpBytes` (a packet padded with spaces, as
// editors leave room in one), encoded here with libheif.
QString HeicWithXmp(std::size_t xmpBytes, const QString& path) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_image_create(64, 64, heif_colorspace_YCbCr, heif_chroma_420, &image);
    for (const heif_channel channel : {heif_channel_Y, heif_channel_Cb, heif_channel_Cr}) {
        const int side = channel == heif_channel_Y ? 64 : 32;
        heif_image_add_plane(image, channel, side, side, 8);
        int stride = 0;
        std::memset(heif_image_get_plane(image, channel, &stride), 128, std::size_t(stride * side));
    }
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, nullptr, &handle);
    std::string xmp =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/"
        "1999/02/22-rdf-syntax-ns#\"><rdf:Description xmlns:tiff=\"http://ns.adobe."
        "com/tiff/1.0/\" tiff:Make=\"Canon\"/></rdf:RDF></x:xmpmeta>";
    xmp.resize(xmpBytes, ' ');
    EXPECT_EQ(heif_context_add_XMP_metadata(context, handle, xmp.data(), int(xmp.size())).code,
              heif_error_Ok);
    EXPECT_EQ(heif_context_write_to_file(context, path.toLocal8Bit().constData()).code,
              heif_error_Ok);
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return path;
}

// HEIF files that would cost the decoder far more than they seem to, each refused before any
// library decodes it, and the same files within the limits, which open. The grids repeat one
// coded tile (tests/data/pictures/make-crafted-heif.py); the XMP ones are written here.
TEST(PictureFormats, CostlyHeifFilesAreRefusedBeforeDecoding) {
    const QString crafted = kPictures + "/heif-crafted/";
    const QString scratch = QDir::tempPath() + QStringLiteral("/quorvex-heif-%1-").arg(getpid());
    const struct {
        QString path;
        QSize shown; // empty when refused
        std::string readFailure;
        std::string imageFailure;
    } cases[] = {
        {crafted + "grid-of-4-tiles.heic", {128, 128}, "", ""},
        {crafted + "grid-of-1025-tiles.heic",
         {},
         "Its picture is made of 1025 tiles, and Quorvex reads HEIF photos of up to 1024 tiles.",
         ""},
        {crafted + "claims-8000x6000.heic",
         {},
         "",
         "This image cannot be shown: its data hold 512 × 384 pixels, not the 8000 × 6000 its "
         "header gives."},
        {HeicWithXmp(std::size_t(4) << 20, scratch + "xmp-at-the-limit.heic"), {64, 64}, "", ""},
        {HeicWithXmp((std::size_t(4) << 20) + 1, scratch + "xmp-over-the-limit.heic"),
         {},
         "Its XMP metadata take 5 MB, and Quorvex reads up to 4 MB of them.",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TOutcome outcome = Read(c.path);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.readFailure.toStdString(), c.readFailure);
        EXPECT_EQ(outcome.imageFailure.toStdString(), c.imageFailure);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(outcome.images.empty());
        } else {
            ASSERT_FALSE(outcome.images.empty());
            EXPECT_EQ(outcome.images.back().first.size(), c.shown);
            EXPECT_EQ(outcome.images.back().second, 1);
        }
        if (c.path.startsWith(scratch))
            QFile::remove(c.path);
    }
}

// A TIFF whose page is 2 × 2 pixels, with a progressive JPEG of 2048 × 2048 as its Exif
// thumbnail, which the helper shows as the larger picture. Decoded, the JPEG needs 16 MiB and
// libjpeg keeps its coefficients beside them, 12 MiB at 4:2:0 (two bytes for each of the 64 of
// each 8 × 8 block: 2048² × 2 for the luma, a quarter of that for each chroma): over a bound of
// 20 MiB in all, so shown reduced by half (4 MiB and the same 12 MiB).
TEST(PictureFormats, PreviewsCountTheirProgressiveCoefficients) {
    const QString folder = QDir::tempPath() + QStringLiteral("/quorvex-preview-%1").arg(getpid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString tiff = folder + "/page.tif";
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(tiff, "TIFF"));
    QImage preview(2048, 2048, QImage::Format_RGB32);
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            preview.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    QImageWriter writer(folder + "/page-thumb.jpg", "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(preview));
    QProcess exiv2;
    exiv2.start("exiv2", {"-it", tiff});
    ASSERT_TRUE(exiv2.waitForFinished(test::kHangMs) && exiv2.exitCode() == 0)
        << exiv2.readAllStandardError().toStdString();

    TPhotoHelperLimits limits;
    limits.decodedBytes = qint64(20) << 20;
    const TOutcome outcome = Read(tiff, limits);
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.imageFailure.isEmpty()) << outcome.imageFailure.toStdString();
    EXPECT_TRUE(outcome.fromPreview);
    EXPECT_EQ(outcome.reducedTo, 2);
    ASSERT_FALSE(outcome.images.empty());
    EXPECT_EQ(outcome.images.back().first.size(), QSize(1024, 1024));
    EXPECT_EQ(outcome.images.back().second, 0.5);
    QDir(folder).removeRecursively();
}

} // namespace

// The calculator with its real photo helper process, against photos that flood or trick a
// reader, and with the scripted stand-in for the helper (ScriptedHelper.h), which crashes,
// hangs or misbehaves when the photo's script says so: each gives its message or its picture,
// the calculator stays as it was where the photo could not be read, and the next photo opens.

#include "EventLoopWaits.h"
#include "MeasureView.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "ScratchDir.h"
#include "ScriptedHelper.h"
#include "ShownWindow.h"
#include "TestImages.h"
#include "Unit1.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
namespace fs = std::filesystem;

namespace {

using test::Gradient;

std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray BigEndian(std::uint32_t value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// A small PNG that makes readers inflate `chunks` zTXt chunks of 128 KB each.
QByteArray PngWithCompressedText(int chunks) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Gradient(64, 48).save(&buffer, "PNG");
    // zlib's stream without Qt's four-byte length in front.
    const QByteArray inflated = qCompress(QByteArray(128 * 1024, 'a'), 9).mid(4);
    // The keyword, its terminating zero and the compression method, then the stream.
    QByteArray chunk = BigEndian(std::uint32_t(9 + inflated.size()));
    QByteArray body = QByteArray("zTXt") + QByteArray("Comment\0\0", 9) + inflated;
    chunk += body + BigEndian(Crc32(body));
    QByteArray text;
    for (int i = 0; i < chunks; ++i)
        text += chunk;
    // After the header chunk: 8 bytes of signature, 25 of IHDR.
    return png.left(33) + text + png.mid(33);
}

struct PhotoHelperWindow : ::testing::Test {
    // `shown`: run once the window is shown, before the event loop runs.
    void Start(TPhotoHelperLimits limits = {},
               std::function<QString()> helper = InstalledPhotoHelper,
               const std::function<void()>& shown = {}) {
        TWindowServices services;
        services.photoHelper = std::move(helper);
        services.desktop = desktop;
        services.catalogue = [] { return fs::path(QUORVEX_WINDOW_TEST_CATALOGUE); };
        services.photoHelperLimits = limits;
        form = std::make_unique<TForm1>(services);
        form->show();
        if (shown)
            shown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), test::kHangMs));
    }
    QString Save(const QImage& image, const std::string& name, const char* format = "JPEG") {
        const QString path = QString::fromStdString((scratch / name).string());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString Write(const QByteArray& bytes, const std::string& name) {
        std::ofstream(scratch / name, std::ios::binary)
            .write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
        return QString::fromStdString((scratch / name).string());
    }
    void StartScripted(TPhotoHelperLimits limits = {}) { Start(limits, test::ScriptedHelper); }
    QString Script(const std::string& name, const std::vector<std::string>& lines) {
        return test::WriteScript(scratch / name, lines);
    }
    // A photo the scripted helper reads whole: 320 × 240 pixels.
    QString WholePhoto(const std::string& name) {
        return Script(name, {"record 320 240", "image 320 240", "crop none", "done"});
    }
    bool OpenAndWait(const QString& path) {
        form->OpenPhoto(path);
        return test::WaitForPhoto(form->Photos());
    }
    QString Width() const { return form->findChild<QLineEdit*>("E_Bildbreite_Pix")->text(); }
    QStringList Texts() const {
        QStringList texts;
        for (const QLineEdit* edit : form->findChildren<QLineEdit*>())
            texts << edit->text();
        return texts;
    }

    quorvex::testing::ScratchDir scratch;
    std::shared_ptr<quorvex::testing::RecordingDesktop> desktop =
        std::make_shared<quorvex::testing::RecordingDesktop>();
    std::unique_ptr<TForm1> form;
};

// Each way the helper can end during a photo gives one message with its reason, and the next
// photo starts a new helper and opens.
TEST_F(PhotoHelperWindow, HelperThatEndsDuringAPhotoGivesItsReasonAndTheNextPhotoOpens) {
    StartScripted();
    struct Case {
        const char* name;
        std::vector<std::string> script;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"crash.jpg", {"abort"}, "failed"},
        {"crash-after-record.jpg", {"record 300 200", "kill"}, "failed"},
        {"ends-unfinished.jpg", {"record 300 200", "exit 0"}, "failed"},
        {"malformed.jpg", {"record 300 200", "malformed"}, "failed"},
        {"unsealed.jpg", {"record 300 200", "unsealed 300 200"}, "failed"},
        {"cpu-limit.jpg", {"exit 4"}, "took too long"},
        {"memory-code.jpg", {"record 300 200", "exit 3"}, "needed too much memory"},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // The address space limit the calculator sets on its helper, reached for real.
    cases.push_back({"memory.jpg", {"record 300 200", "memory"}, "needed too much memory"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->errors.clear();
        ASSERT_TRUE(OpenAndWait(Script(c.name, c.script)));
        EXPECT_EQ(desktop->errors.join('\n').toStdString(),
                  QStringLiteral("Quorvex could not read the photo %1: reading it %2.")
                      .arg(c.name, c.reason)
                      .toStdString());
        EXPECT_EQ(form->Photos().Helper()->ProcessId(), 0);

        desktop->errors.clear();
        ASSERT_TRUE(OpenAndWait(WholePhoto("next.jpg")));
        EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
        EXPECT_EQ(Width(), "320");
        EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
    }
}

TEST_F(PhotoHelperWindow, HelperKilledMidDecodeGivesOneMessageAndTheNextPhotoOpens) {
    StartScripted();
    form->OpenPhoto(Script("big.jpg", {"record 6000 4000", "hang"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Width() == "6000"; }, test::kHangMs));
    ASSERT_TRUE(form->Photos().Reading());
    ASSERT_EQ(::kill(pid_t(form->Photos().Helper()->ProcessId()), SIGKILL), 0);
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    EXPECT_EQ(desktop->errors,
              QStringList{"Quorvex could not read the photo big.jpg: reading it failed."});
    EXPECT_TRUE(form->Photos().Window()->ImageMessage().contains("reading it failed"));

    desktop->errors.clear();
    ASSERT_TRUE(OpenAndWait(WholePhoto("next.jpg")));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "320");
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());

    // Killed while idle, between two photos, and gone before the calculator's event loop could
    // notice: the next photo starts a new helper, silently.
    const pid_t idle = pid_t(form->Photos().Helper()->ProcessId());
    ASSERT_EQ(::kill(idle, SIGKILL), 0);
    const auto gone = [&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(idle));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    QElapsedTimer dying;
    dying.start();
    while (!gone() && dying.elapsed() < test::kHangMs)
        ::usleep(1000);
    ASSERT_TRUE(gone());
    ASSERT_TRUE(OpenAndWait(Script("after.jpg", {"record 200 100", "image 200 100", "done"})));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "200");
}

// The command line's photo is handed to a helper before the window exists; the window, shown,
// then takes that helper over with the replies it has waiting before the event loop runs, and
// the photo fills it and shows as any photo opened.
TEST_F(PhotoHelperWindow, PhotoReadBeforeTheWindowIsMadeOpensInIt) {
    const QString path = Save(Gradient(2600, 1000), "early.jpg");
    auto started = std::make_unique<TPhotoHelper>(InstalledPhotoHelper());
    QString why;
    ASSERT_TRUE(started->Read(path, why)) << why.toStdString();
    const qint64 helper = started->ProcessId();
    Start({}, InstalledPhotoHelper, [&] { form->Photos().OpenStarted(std::move(started), path); });
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "2600");
    ASSERT_NE(form->Photos().Window(), nullptr);
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
    EXPECT_EQ(form->Photos().Helper()->ProcessId(), helper) << "the same helper, kept";

    // One that could not be handed the photo: the window opens it itself, and says why not.
    form->Photos().OpenStarted(nullptr, QString::fromStdString((scratch / "gone.jpg").string()));
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    ASSERT_EQ(desktop->errors.size(), 1);
    EXPECT_TRUE(desktop->errors[0].startsWith("Cannot open the photo gone.jpg."))
        << desktop->errors[0].toStdString();
}

// The helper confines itself before it reads a photo: a seccomp filter (mode 2) is in place.
TEST_F(PhotoHelperWindow, HelperRunsUnderItsSeccompFilter) {
    Start();
    ASSERT_TRUE(OpenAndWait(Save(Gradient(64, 48), "small.jpg")));
    const qint64 helper = form->Photos().Helper()->ProcessId();
    ASSERT_GT(helper, 0);
    QFile status(QStringLiteral("/proc/%1/status").arg(helper));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    EXPECT_TRUE(status.readAll().contains("\nSeccomp:\t2\n"));
    EXPECT_EQ(Width(), "64");
}

// Closing the photo window during a decode ends it with its helper; ending the helper, as
// quitting does, never waits for the decode: here one that never ends by itself.
TEST_F(PhotoHelperWindow, ClosingOrQuittingDuringADecodeStopsItAtOnce) {
    StartScripted();
    const QString big = Script("big.jpg", {"record 6000 4000", "hang"});
    form->OpenPhoto(big);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Width() == "6000"; }, test::kHangMs));
    ASSERT_TRUE(form->Photos().Reading());
    const pid_t closed = pid_t(form->Photos().Helper()->ProcessId());
    form->Photos().Window()->close();
    EXPECT_FALSE(form->Photos().Reading());
    EXPECT_EQ(form->Photos().Helper()->ProcessId(), 0);
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    // Ended and reaped, not left running.
    EXPECT_EQ(::kill(closed, 0), -1);

    auto helper = std::make_unique<TPhotoHelper>(test::ScriptedHelper());
    QSignalSpy read(helper.get(), &TPhotoHelper::RecordRead);
    QString why;
    ASSERT_TRUE(helper->Read(big, why)) << why.toStdString();
    ASSERT_TRUE(read.wait(test::kHangMs));
    ASSERT_TRUE(helper->Busy());
    const pid_t quit = pid_t(helper->ProcessId());
    helper.reset();
    EXPECT_EQ(::kill(quit, 0), -1);
}

// The helper's address space set below what the full picture needs: the reduced one is shown,
// the full one ends the helper with the memory message, and the next photo opens.
TEST_F(PhotoHelperWindow, PictureBeyondTheAddressSpaceGivesTheMemoryMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory leaves the helper no address space "
                    "limit";
#endif
    TPhotoHelperLimits limits;
    limits.addressSpace = qint64(160) << 20;
    Start(limits);
    const QString big = Save(Gradient(8000, 6000), "huge.jpg");
    ASSERT_TRUE(OpenAndWait(big));
    EXPECT_EQ(desktop->errors, QStringList{"Quorvex could not read the photo huge.jpg: reading "
                                           "it needed too much memory."});
    EXPECT_EQ(Width(), "8000") << "the metadata was read before the picture";

    desktop->errors.clear();
    ASSERT_TRUE(OpenAndWait(Save(Gradient(300, 200), "small.jpg")));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
}

// A JPEG whose full resolution is beyond the bound is shown reduced, as its decoder can do at
// no cost, and the panel says so: here a small JPEG whose frame header claims 20000 × 15000
// pixels (1.1 GiB decoded), whose missing data the decoder fills.
TEST_F(PhotoHelperWindow, JpegBeyondTheBoundIsShownReduced) {
    Start();
    QFile small(Save(Gradient(64, 48), "small.jpg"));
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    QByteArray bytes = small.readAll();
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    bytes.replace(frame + 5, 4, QByteArray("\x3A\x98\x4E\x20", 4)); // height, width
    ASSERT_TRUE(OpenAndWait(Write(bytes, "huge.jpg")));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "20000");
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ImageMessage().isEmpty()) << window->ImageMessage().toStdString();
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>("PhotoPanel")
                    ->toPlainText()
                    .contains("too large to show at full size: it is shown at 1/2 of its size"));
}

// The message with the numbers as the user's locale groups them taken back to plain digits.
QString PlainNumbers(QString text) {
    return text.remove(
        QRegularExpression(QStringLiteral("(?<=\\d)[.,'\\x{a0}\\x{202f}](?=\\d{3})")));
}

QImage Grey(int width, int height) {
    return Gradient(width, height).convertToFormat(QImage::Format_Grayscale8);
}

// The bound counts what each picture really needs: a grey picture one byte a pixel, a colour one
// four. Here with a bound of 4 MiB.
TEST_F(PhotoHelperWindow, PicturesAreBoundByTheirOwnBytesPerPixel) {
    TPhotoHelperLimits limits;
    limits.decodedBytes = qint64(4) << 20;
    Start(limits);
    ASSERT_TRUE(OpenAndWait(Save(Grey(2048, 2048), "at-the-bound.png", "PNG")));
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->FullResolutionShown());
    EXPECT_TRUE(window->ImageMessage().isEmpty()) << window->ImageMessage().toStdString();

    // Over it, in a format the decoder cannot reduce: said, with the numbers.
    ASSERT_TRUE(OpenAndWait(Save(Grey(2048, 3072), "over-the-bound.png", "PNG")));
    EXPECT_EQ(PlainNumbers(window->ImageMessage()),
              "This photo is too large to show: 2048 × 3072 pixels need 6 MB of memory, and the "
              "photo window shows photos of up to 4 MB.");

    // JPEGs over it: reduced as far as their own bytes need, grey by half, colour by a quarter.
    const struct {
        const char* name;
        QImage image;
        const char* shownAt;
    } jpegs[] = {{"grey.jpg", Grey(4096, 2048), "1/2"},
                 {"colour.jpg", Gradient(4096, 2048), "1/4"}};
    for (const auto& jpeg : jpegs) {
        SCOPED_TRACE(jpeg.name);
        ASSERT_TRUE(OpenAndWait(Save(jpeg.image, jpeg.name)));
        EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
        EXPECT_EQ(Width(), "4096");
        const QString panel = window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText();
        EXPECT_TRUE(
            panel.contains(QStringLiteral("it is shown at %1 of its size").arg(jpeg.shownAt)))
            << panel.toStdString();
    }
}

// A lossless WebP of 16384 × 16384 pixels (the real one is 190 bytes; here a small one whose
// header says that size) needs 1 GiB decoded and as much again for the copy of the plugin's own
// image: refused from its header, so the helper never grows.
TEST_F(PhotoHelperWindow, WebpBombIsRefusedFromItsHeader) {
    Start();
    QByteArray webp;
    QBuffer buffer(&webp);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100); // lossless
    ASSERT_TRUE(writer.write(Gradient(16, 16))) << writer.errorString().toStdString();
    ASSERT_EQ(webp.mid(12, 4), "VP8L");
    // After the chunk's size and the signature byte: width - 1 and height - 1 in 14 bits each.
    const std::uint32_t oldBits = qFromLittleEndian<std::uint32_t>(webp.constData() + 21);
    const std::uint32_t bits = 16383u | (16383u << 14) | (oldBits & 0xF0000000u);
    qToLittleEndian(bits, webp.data() + 21);

    ASSERT_TRUE(OpenAndWait(Write(webp, "bomb.webp")));
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PlainNumbers(window->ImageMessage()),
              "This photo is too large to show: 16384 × 16384 pixels need 2048 MB of memory, and "
              "the photo window shows photos of up to 1024 MB.");
    QFile status(QStringLiteral("/proc/%1/status").arg(form->Photos().Helper()->ProcessId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch peak =
        QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(status.readAll());
    ASSERT_TRUE(peak.hasMatch());
    EXPECT_LT(peak.captured(1).toLongLong(), 200 * 1024) << "kB at the helper's peak";
}

// Photos whose metadata reads but whose picture does not: the window says why in the photo's
// place, and the calculator keeps what the metadata filled.
TEST_F(PhotoHelperWindow, PicturesThatCannotBeShownSayWhy) {
    Start();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Gradient(120, 80).save(&buffer, "PNG");
    const qsizetype data = png.indexOf("IDAT") + 4;
    QByteArray damagedPng = png;
    damagedPng.replace(data, 16, QByteArray(16, '\xA5'));
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    Gradient(120, 80).save(&jpegBuffer, "JPEG");
    // A frame header of no components: no picture, though the file starts as a JPEG.
    QByteArray damagedJpeg = jpeg;
    damagedJpeg[jpeg.indexOf(QByteArray("\xFF\xC0", 2)) + 9] = '\0';

    const QString convert = Save(Gradient(8, 8), "layers.png", "PNG");
    QProcess magick;
    magick.start("convert", {convert, QString::fromStdString((scratch / "layers.psd").string())});
    ASSERT_TRUE(magick.waitForFinished(test::kHangMs) && magick.exitCode() == 0);

    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {Write(damagedPng, "damaged.png"), "This image cannot be shown: "},
        {Write(damagedJpeg, "damaged.jpg"),
         "This image cannot be shown: its data are damaged or incomplete."},
        {QString::fromStdString((scratch / "layers.psd").string()),
         "This image cannot be shown: its format is not one the program can decode ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(OpenAndWait(c.path));
        TPhotoWindow* window = form->Photos().Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->ImageMessage().startsWith(c.message))
            << window->ImageMessage().toStdString();
        EXPECT_FALSE(window->FullResolutionShown());
        EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    }
}

// Palette and one-bit pictures keep their colours on the way from the helper: their colour
// table is not in their pixels.
TEST_F(PhotoHelperWindow, PalettePicturesAreShownInTheirColours) {
    Start();
    QImage palette(40, 30, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 30, 40), qRgb(0, 0, 0)});
    palette.fill(0);
    QImage oneBit(40, 30, QImage::Format_Mono);
    oneBit.setColorTable({qRgb(20, 60, 220), qRgb(255, 255, 255)});
    oneBit.fill(0);
    for (const auto& [name, image] : {std::pair{"palette.png", palette}, {"one-bit.png", oneBit}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenAndWait(Save(image, name, "PNG")));
        TPhotoWindow* window = form->Photos().Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->FullResolutionShown()) << window->ImageMessage().toStdString();
        TMeasureView* view = window->View();
        const QImage screen = view->viewport()->grab().toImage();
        const QColor shown = screen.pixelColor(view->ViewportPointOf(QPointF(20, 15)).toPoint());
        EXPECT_EQ(shown.rgb(), image.color(0)) << shown.name().toStdString();
    }
}

// A helper that never answers: the timeout, whatever its length, ends it.
TEST_F(PhotoHelperWindow, PhotoThatTakesTooLongChangesNothing) {
    TPhotoHelperLimits limits;
    limits.timeoutMs = 100;
    StartScripted(limits);
    const QStringList before = Texts();
    ASSERT_TRUE(OpenAndWait(Script("slow.jpg", {"hang"})));
    EXPECT_EQ(desktop->errors,
              QStringList{"Quorvex could not read the photo slow.jpg: reading it took too long."});
    EXPECT_EQ(Texts(), before);
    EXPECT_FALSE(form->Photos().HasPhoto());
    EXPECT_EQ(form->Photos().Helper()->ProcessId(), 0);
}

TEST_F(PhotoHelperWindow, VideoNamedJpgIsRefusedByItsOwnBytes) {
    Start();
    const QStringList before = Texts();
    QByteArray mp4("\0\0\0\x18"
                   "ftypisom\0\0\0\0isomavc1\0\0\0\x08mdat",
                   32);
    ASSERT_TRUE(OpenAndWait(Write(mp4, "clip.jpg")));
    EXPECT_EQ(desktop->errors,
              QStringList{"Cannot open the photo clip.jpg. It is a video, not a photo."});
    EXPECT_EQ(Texts(), before);
}

// A HEIF grid of more tiles than are decoded is refused before anything reads it: the box names
// the photo and the reason, and the calculator stays as it was.
TEST_F(PhotoHelperWindow, HeifOfTooManyTilesIsRefusedWithItsReason) {
    Start();
    const QStringList before = Texts();
    ASSERT_TRUE(OpenAndWait(
        QStringLiteral(QUORVEX_PHOTO_DATA "/../pictures/heif-crafted/grid-of-1025-tiles.heic")));
    EXPECT_EQ(desktop->errors,
              QStringList{"Cannot open the photo grid-of-1025-tiles.heic. Its picture is made of "
                          "1025 tiles, and Quorvex reads HEIF photos of up to 1024 tiles."});
    EXPECT_EQ(Texts(), before);
}

// A HEIC whose header says 8000 × 6000 pixels over 512 × 384 of coded data: its picture is
// refused, and the header's width is not taken for the photo's. The calculator's width from
// before (the last photo's) comes back, named as not this photo's until the user types one.
TEST_F(PhotoHelperWindow, HeicWhoseDataContradictItsHeaderGivesNoImageWidth) {
    Start();
    ASSERT_TRUE(OpenAndWait(Save(Gradient(300, 200), "before.jpg")));
    ASSERT_EQ(Width(), "300");
    ASSERT_TRUE(OpenAndWait(
        QStringLiteral(QUORVEX_PHOTO_DATA "/../pictures/heif-crafted/claims-8000x6000.heic")));
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ImageMessage(), "This image cannot be shown: its data hold 512 × 384 "
                                      "pixels, not the 8000 × 6000 its header gives.");
    EXPECT_EQ(Width(), "300");
    const auto panel = [&] {
        return window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText();
    };
    EXPECT_TRUE(panel().contains("Image size unknown")) << panel().toStdString();
    EXPECT_FALSE(panel().contains("image width 8000")) << panel().toStdString();
    const QRegularExpression notFromThePhoto(
        "Not from this photo: [^\\n]*the image width 300 pixels, kept from before\\.");
    EXPECT_TRUE(panel().contains(notFromThePhoto)) << panel().toStdString();

    // A width typed for this photo is this photo's.
    QLineEdit* width = form->findChild<QLineEdit*>("E_Bildbreite_Pix");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "512");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(Width(), "512");
    EXPECT_FALSE(panel().contains("the image width")) << panel().toStdString();
}

// The path is checked and opened once, by the calculator; a FIFO swapped in afterwards is never
// opened by anyone.
TEST_F(PhotoHelperWindow, FifoSwappedInAfterOpeningIsNeverRead) {
    Start();
    const QString path = Save(Gradient(640, 480), "swapped.jpg");
    form->OpenPhoto(path);
    fs::rename(scratch / "swapped.jpg", scratch / "original.jpg");
    ASSERT_EQ(::mkfifo((scratch / "swapped.jpg").c_str(), 0600), 0);
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "640");
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
}

TEST_F(PhotoHelperWindow, TruncatedJpegSaysFromWhichRowThePictureIsMissing) {
    Start();
    const QString whole = Save(Gradient(320, 480), "whole.jpg");
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(OpenAndWait(Write(bytes.left(bytes.size() / 2), "cut.jpg")));
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    const QString panel = window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText();
    const QRegularExpressionMatch row =
        QRegularExpression("The photo is incomplete: its data end before row (\\d+)").match(panel);
    ASSERT_TRUE(row.hasMatch()) << panel.toStdString();
    // Half the bytes of a picture of even detail end near its middle.
    EXPECT_GT(row.captured(1).toInt(), 100);
    EXPECT_LT(row.captured(1).toInt(), 400);
    EXPECT_TRUE(window->findChild<QLabel*>("PhotoStatus")->text().contains("incomplete"));

    ASSERT_TRUE(OpenAndWait(whole));
    EXPECT_FALSE(
        window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText().contains("incomplete"));
    EXPECT_FALSE(window->findChild<QLabel*>("PhotoStatus")->text().contains("incomplete"));
}

TEST_F(PhotoHelperWindow, HeicAndAvifPicturesAreShown) {
    Start();
    for (const auto& [name, width] : {std::pair{"blank.heic", "24"}, {"blank.avif", "20"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenAndWait(QStringLiteral(QUORVEX_PHOTO_DATA "/") + name));
        EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
        TPhotoWindow* window = form->Photos().Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->FullResolutionShown()) << window->ImageMessage().toStdString();
        EXPECT_EQ(Width(), width);
        desktop->messages.clear();
    }
}

// A JPEG large enough for a first view: the reduced view comes first and the full resolution
// last, whether the two are decoded side by side (baseline) or from one decode of a progressive
// file; the full one holds the pixels Qt's own decoder reads from the file.
TEST_F(PhotoHelperWindow, FirstViewComesBeforeTheFullResolution) {
    const QImage picture = Gradient(2600, 1000);
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const QString path = QString::fromStdString((scratch / "large.jpg").string());
        QImageWriter writer(path, "JPEG");
        writer.setProgressiveScanWrite(progressive);
        ASSERT_TRUE(writer.write(picture));
        TPhotoHelper helper(InstalledPhotoHelper());
        std::vector<std::pair<QImage, double>> images;
        QObject::connect(
            &helper, &TPhotoHelper::ImageRead,
            [&](const QImage& image, double scale, long) { images.emplace_back(image, scale); });
        QSignalSpy finished(&helper, &TPhotoHelper::Finished);
        QString why;
        ASSERT_TRUE(helper.Read(path, why)) << why.toStdString();
        ASSERT_TRUE(finished.wait(test::kHangMs));
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].second, 0.5);
        EXPECT_EQ(images[0].first.size(), QSize(1300, 500));
        EXPECT_EQ(images[1].second, 1);
        const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(images[1].first.convertToFormat(QImage::Format_RGB32), reference);
    }
}

// A HEIC of `picture` with `thumbnail` as its thumbnail item, encoded here with libheif.
void WriteHeic(const QImage& picture, const QImage& thumbnail, const QString& path) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    ASSERT_EQ(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code,
              heif_error_Ok);
    // The picture in libheif's own image, released by the caller.
    const auto image = [](const QImage& source) {
        const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
        heif_image* made = nullptr;
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &made);
        heif_image_add_plane(made, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
        int stride = 0;
        std::uint8_t* plane = heif_image_get_plane(made, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + y * stride, rgb.constScanLine(y), std::size_t(rgb.width() * 3));
        return made;
    };
    heif_image* whole = image(picture);
    // libheif makes a thumbnail only from a picture larger than its box.
    heif_image* small = image(thumbnail.scaled(thumbnail.size() * 2));
    heif_image_handle* primary = nullptr;
    heif_image_handle* thumb = nullptr;
    ASSERT_EQ(heif_context_encode_image(context, whole, encoder, nullptr, &primary).code,
              heif_error_Ok);
    // The thumbnail item made from `small` within a box of `thumbnail`'s longer side: its size.
    ASSERT_EQ(heif_context_encode_thumbnail(context, small, primary, encoder, nullptr,
                                            std::max(thumbnail.width(), thumbnail.height()), &thumb)
                  .code,
              heif_error_Ok);
    heif_image_release(small);
    heif_image_release(whole);
    ASSERT_EQ(heif_context_set_primary_image(context, primary).code, heif_error_Ok);
    ASSERT_EQ(heif_context_write_to_file(context, path.toLocal8Bit().constData()).code,
              heif_error_Ok);
    heif_image_handle_release(thumb);
    heif_image_handle_release(primary);
    heif_encoder_release(encoder);
    heif_context_free(context);
}

// A phone's HEIC carries a thumbnail item: shown first, at its own scale, before the picture;
// one whose sides are not the picture's proportion is no view of it and is left out.
TEST_F(PhotoHelperWindow, HeicThumbnailIsTheFirstView) {
    const struct {
        const char* what;
        QSize thumbnail;
        std::vector<double> scales;
    } cases[] = {
        {"thumbnail in proportion", {160, 120}, {0.25, 1}},
        {"thumbnail of other proportions", {160, 160}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QString::fromStdString((scratch / "phone.heic").string());
        WriteHeic(Gradient(640, 480), Gradient(c.thumbnail.width(), c.thumbnail.height()), path);
        TPhotoHelper helper(InstalledPhotoHelper());
        std::vector<double> scales;
        std::vector<QSize> sizes;
        QObject::connect(&helper, &TPhotoHelper::ImageRead,
                         [&](const QImage& image, double scale, long) {
                             scales.push_back(scale);
                             sizes.push_back(image.size());
                         });
        QSignalSpy finished(&helper, &TPhotoHelper::Finished);
        QString why;
        ASSERT_TRUE(helper.Read(path, why)) << why.toStdString();
        ASSERT_TRUE(finished.wait(test::kHangMs));
        EXPECT_EQ(scales, c.scales);
        EXPECT_EQ(sizes.back(), QSize(640, 480));
        if (sizes.size() == 2) {
            EXPECT_EQ(sizes.front(), c.thumbnail);
        }
    }
}

// The window thread never waits for the helper: OpenPhoto returns at once, and the record of a
// photo whose reading goes on (here for ever) fills the calculator; a photo opened then replaces
// it.
TEST_F(PhotoHelperWindow, WindowThreadIsNeverBlockedWhileASlowPhotoIsRead) {
    StartScripted();
    form->OpenPhoto(Script("slow.jpg", {"record 64 48", "hang"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Width() == "64"; }, test::kHangMs));
    EXPECT_TRUE(form->Photos().Reading());

    ASSERT_TRUE(OpenAndWait(WholePhoto("next.jpg")));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "320");
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
}

// 990 chunks that each inflate to 128 KB: the reading takes long, all of it in the helper, and
// the photo opens with its picture.
TEST_F(PhotoHelperWindow, PhotoThatFloodsTheReaderWithCompressedTextOpens) {
    Start();
    ASSERT_TRUE(OpenAndWait(Write(PngWithCompressedText(990), "ztxt.png")));
    EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join('\n').toStdString();
    EXPECT_EQ(Width(), "64");
    EXPECT_TRUE(form->Photos().Window()->FullResolutionShown());
}

} // namespace

// The photo window driven as a user drives it, offscreen: real mouse and key events on the
// measuring view, photos generated per test (JPEG or PNG from QImage, orientations written with
// the exiv2 tool), and what the user sees read back from the window.

#include "PhotoWindow.h"
#include "Loupe.h"
#include "MeasureText.h"
#include "MeasureView.h"
#include "PhotoImageLoader.h"
#include "TestImages.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

namespace quorvex {
namespace {

constexpr int kDecodeWaitMs = 60000; // the sanitizer build decodes slowly

// Peak resident memory of this process so far.
qint64 PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            qint64 kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return -1;
}

// Columns four pixels wide, black and white in turn: every edge is known to the pixel.
QImage Stripes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, (x / 4) % 2 ? 0xFFFFFFFF : 0xFF000000);
    return image;
}

using test::Gradient;

class PhotoWindowTest : public ::testing::Test {
  protected:
    QString Save(const QImage& image, const QString& name, int quality = 90) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path, nullptr, quality)) << name.toStdString();
        return path;
    }

    static void SetOrientation(const QString& path, int orientation) {
        const QString exiv2 = QStandardPaths::findExecutable(QStringLiteral("exiv2"));
        ASSERT_FALSE(exiv2.isEmpty()) << "the exiv2 tool is needed to write orientations";
        QProcess tool;
        tool.start(exiv2, {QStringLiteral("-M"),
                           QStringLiteral("set Exif.Image.Orientation %1").arg(orientation), path});
        ASSERT_TRUE(tool.waitForFinished(30000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // A shown photo window with the photo decoded to full resolution (or refused).
    std::unique_ptr<TPhotoWindow> Open(const QString& path) {
        auto window = std::make_unique<TPhotoWindow>();
        window->resize(1000, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
        window->OpenFile(path);
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(kDecodeWaitMs));
        }
        QApplication::processEvents();
        return window;
    }

    // The viewport position of an image point, which must be a whole screen pixel inside the
    // viewport for a mouse event to hit it exactly.
    static QPoint OnScreen(const TMeasureView& view, QPointF imagePoint) {
        const QPointF p = view.ViewportPointOf(imagePoint);
        EXPECT_NEAR(p.x(), std::round(p.x()), 1e-6);
        EXPECT_NEAR(p.y(), std::round(p.y()), 1e-6);
        EXPECT_TRUE(view.viewport()->rect().contains(p.toPoint())) << p.x() << "," << p.y();
        return p.toPoint();
    }

    static void Drag(TMeasureView& view, QPoint from, QPoint to,
                     Qt::MouseButton button = Qt::LeftButton) {
        QWidget* viewport = view.viewport();
        QTest::mousePress(viewport, button, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, button, {}, to);
    }

    static QString StatusText(const TPhotoWindow& window) {
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Length")))
                return label->text();
        return {};
    }

    QTemporaryDir dir_;
};

TEST_F(PhotoWindowTest, SameImagePointsMeasureTheSameLengthAtAnyZoomAndAfterPanning) {
    const QString path = Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg"));
    const QPointF a(1000, 700), b(1040, 730); // 50 px; multiples of 5 land on screen pixels
    const struct {
        const char* name;
        double zoom;
        QPoint pan; // screen pixels, dragged with the middle button or with Space held
        bool withSpace;
    } cases[] = {
        {"zoom 0.2", 0.2, {}, false},
        {"zoom 1", 1, {}, false},
        {"zoom 8", 8, {}, false},
        {"zoom 1, panned with the middle button", 1, {-150, 90}, false},
        {"zoom 8, panned with Space and the left button", 8, {-200, -150}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Open(path);
        TMeasureView& view = *window->View();
        view.SetZoom(c.zoom);
        ASSERT_DOUBLE_EQ(view.Zoom(), c.zoom);
        view.centerOn(a);
        if (!c.pan.isNull()) {
            const QPointF before = view.ViewportPointOf(a);
            const QPoint from = view.viewport()->rect().center();
            if (c.withSpace) {
                QTest::keyPress(&view, Qt::Key_Space);
                Drag(view, from, from + c.pan, Qt::LeftButton);
                QTest::keyRelease(&view, Qt::Key_Space);
            } else {
                Drag(view, from, from + c.pan, Qt::MiddleButton);
            }
            EXPECT_EQ(view.ViewportPointOf(a), before + c.pan);
            EXPECT_FALSE(view.Line()) << "panning must not draw";
        }
        Drag(view, OnScreen(view, a), OnScreen(view, b));
        ASSERT_TRUE(window->Length());
        EXPECT_NEAR(*window->Length(), 50.0, 1e-9);
        EXPECT_NEAR(view.Line()->p1().x(), a.x(), 1e-9);
        EXPECT_NEAR(view.Line()->p2().y(), b.y(), 1e-9);
    }
}

TEST_F(PhotoWindowTest, EndsSnapToPixelEdgesZoomedInAndLinesAreDrawnAgainByTheirEnds) {
    auto window = Open(Save(Gradient(400, 300), QStringLiteral("small.png")));
    TMeasureView& view = *window->View();
    view.SetZoom(8);
    const QPoint top = OnScreen(view, {200, 130});
    const QPoint bottom = OnScreen(view, {200, 170});
    Drag(view, top, bottom);
    EXPECT_NEAR(*window->Length(), 40.0, 1e-9);
    EXPECT_EQ(StatusText(*window).left(16), QStringLiteral("Length 40.0 px  "));

    // Zoomed in, an end goes to the nearest pixel edge: three screen pixels at 8x (0.375 image
    // pixels) stay on the edge, five (0.625) reach the next one.
    Drag(view, bottom, bottom + QPoint(3, 0));
    EXPECT_EQ(view.Line()->p2().x(), 200);
    Drag(view, bottom, bottom + QPoint(5, 0));
    EXPECT_EQ(view.Line()->p2().x(), 201);
    EXPECT_NEAR(view.Line()->p1().y(), 130, 1e-9);
    // The start end is picked up as well; a press away from both ends starts a new line.
    Drag(view, top, top + QPoint(0, -8));
    EXPECT_NEAR(view.Line()->p1().y(), 129, 1e-9);
    Drag(view, top + QPoint(100, 0), top + QPoint(100, 16));
    EXPECT_NEAR(*window->Length(), 2.0, 1e-9);
    // A plain click away from the ends, or a move shorter than a drag, keeps the line.
    Drag(view, top + QPoint(-100, 0), top + QPoint(-100, 0));
    Drag(view, top + QPoint(-100, 0), top + QPoint(-97, 0));
    ASSERT_TRUE(window->Length());
    EXPECT_NEAR(*window->Length(), 2.0, 1e-9);
}

// A black bar 37 pixels wide on white, measured from its left edge to its right edge at two
// zooms, with the mouse a little off each edge: 37 pixels, not 36.
TEST_F(PhotoWindowTest, BarOfNPixelsDrawnEdgeToEdgeMeasuresN) {
    QImage bar(100, 20, QImage::Format_RGB32);
    bar.fill(Qt::white);
    QPainter(&bar).fillRect(QRect(30, 5, 37, 10), Qt::black);
    const QString path = Save(bar, QStringLiteral("bar.png"));
    for (double zoom : {4.0, 16.0}) {
        auto window = Open(path);
        TMeasureView& view = *window->View();
        view.SetZoom(zoom);
        Drag(view, OnScreen(view, {30, 10}) + QPoint(1, 1),
             OnScreen(view, {67, 10}) - QPoint(1, 0));
        ASSERT_TRUE(window->Length()) << zoom;
        EXPECT_EQ(*window->Length(), 37.0) << zoom;
    }
}

TEST_F(PhotoWindowTest, DragsBeyondThePhotoAreClampedToItsEdges) {
    auto window = Open(Save(Gradient(400, 300), QStringLiteral("small.png")));
    TMeasureView& view = *window->View();
    view.SetZoom(0.5); // the whole photo inside the viewport with a margin round it
    const QRect area = view.viewport()->rect();
    const QPoint inside = OnScreen(view, {100, 100});
    const struct {
        const char* name;
        QPoint from, to;
        QLineF expected;
    } cases[] = {
        {"corner to corner", area.topLeft() + QPoint(1, 1), area.bottomRight() - QPoint(1, 1),
         QLineF(0, 0, 400, 300)},
        {"inside to beyond the left", inside, QPoint(1, inside.y()), QLineF(100, 100, 0, 100)},
        {"beyond the top to inside", QPoint(inside.x(), 1), inside, QLineF(100, 0, 100, 100)},
    };
    for (const auto& c : cases) {
        Drag(view, c.from, c.to);
        ASSERT_TRUE(view.Line()) << c.name;
        EXPECT_EQ(*view.Line(), c.expected) << c.name;
    }
}

TEST_F(PhotoWindowTest, WheelZoomsAroundTheCursorAndKeysShowOneHundredPercentOrFit) {
    auto window = Open(Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    const double fit = view.Zoom();
    EXPECT_TRUE(
        view.mapToScene(view.viewport()->rect()).boundingRect().contains(QRectF(0, 0, 2000, 1500)));

    const QPointF cursor(200, 150);
    for (int notch = 0; notch < 3; ++notch) {
        const QPointF under = view.ImagePointAt(cursor);
        QWheelEvent wheel(cursor, view.viewport()->mapToGlobal(cursor), {}, {0, 120}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        // Scrolling is in whole screen pixels: each notch keeps the point under the cursor
        // within one of them.
        EXPECT_LT(QLineF(view.ViewportPointOf(under), cursor).length(), 1.0) << notch;
    }
    EXPECT_NEAR(view.Zoom(), fit * 1.25 * 1.25 * 1.25, 1e-9);

    QTest::keyClick(&view, Qt::Key_1);
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.0);
    QTest::keyClick(&view, Qt::Key_0);
    EXPECT_DOUBLE_EQ(view.Zoom(), fit);
    // Fitting follows the window's size until the user zooms.
    window->resize(800, 600);
    QApplication::processEvents();
    EXPECT_LT(view.Zoom(), fit);
}

// Sampled against Qt's own upright decode of the same file: every stored pixel must land where
// autoTransform puts it, for all eight orientations.
TEST_F(PhotoWindowTest, OrientationsMapStoredPixelsWhereQtPutsThemUpright) {
    QImage quadrants(30, 20, QImage::Format_RGB32);
    quadrants.fill(Qt::blue);
    QPainter(&quadrants).fillRect(0, 0, 12, 7, Qt::red);
    QPainter(&quadrants).fillRect(25, 0, 5, 20, Qt::green);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = Save(quadrants, QStringLiteral("o%1.jpg").arg(orientation));
        SetOrientation(path, orientation);
        QImageReader upright(path);
        upright.setAutoTransform(true);
        const QImage reference = upright.read();
        ASSERT_FALSE(reference.isNull());
        ASSERT_EQ(UprightImageSize(path), reference.size());

        TPhotoImageLoader loader;
        std::optional<TPhotoGeometry> geometry;
        QImage stored;
        QObject::connect(&loader, &TPhotoImageLoader::Opened,
                         [&](const TPhotoGeometry& g) { geometry = g; });
        QObject::connect(&loader, &TPhotoImageLoader::ImageReady,
                         [&](const QImage& image, double) { stored = image; });
        loader.Load(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stored.isNull(); }, kDecodeWaitMs));
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->upright, reference.size());
        for (int x = 0; x < stored.width(); ++x)
            for (int y = 0; y < stored.height(); ++y) {
                const QPointF at = geometry->storedToUpright.map(QPointF(x + 0.5, y + 0.5));
                ASSERT_EQ(stored.pixel(x, y), reference.pixel(int(at.x()), int(at.y())))
                    << x << "," << y;
            }
    }
}

TEST_F(PhotoWindowTest, OrientationSixIsShownUprightAndMeasuresItsDisplayedHeight) {
    QImage stored(300, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    QPainter(&stored).fillRect(0, 0, 150, 100, Qt::red); // stored top left
    const QString path = Save(stored, QStringLiteral("portrait.jpg"));
    SetOrientation(path, 6);
    ASSERT_EQ(UprightImageSize(path), QSize(200, 300));

    auto window = Open(path);
    TMeasureView& view = *window->View();
    // A quarter turn clockwise puts the stored top left at the upright top right.
    const QImage screen = view.viewport()->grab().toImage();
    auto colourAt = [&](QPointF imagePoint) {
        return screen.pixelColor(view.ViewportPointOf(imagePoint).toPoint());
    };
    EXPECT_GT(colourAt({150, 75}).red(), 200);
    EXPECT_GT(colourAt({50, 75}).blue(), 200);
    EXPECT_GT(colourAt({150, 225}).blue(), 200);

    // From above the photo to below it, along the displayed height.
    view.SetZoom(1);
    const int x = qRound(view.ViewportPointOf({100, 0}).x());
    Drag(view, QPoint(x, 0), QPoint(x, view.viewport()->height() - 1));
    ASSERT_TRUE(window->Length());
    EXPECT_DOUBLE_EQ(*window->Length(), 300.0);
}

TEST_F(PhotoWindowTest, LoupeMagnifiesFourTimesTheViewAndAtLeastEightfold) {
    const QImage stripes = Stripes(400, 300);
    auto window = Open(Save(stripes, QStringLiteral("stripes.png")));
    TMeasureView& view = *window->View();
    auto* loupe = dynamic_cast<TLoupe*>(view.viewport()->findChild<QWidget*>());
    ASSERT_NE(loupe, nullptr);
    QWidget* viewport = view.viewport();
    // At 2 the dragged end lands on half pixels; above 2 the loupe follows the view's zoom.
    for (const auto& [zoom, magnification] :
         {std::pair{2.0, 8.0}, std::pair{4.0, 16.0}, std::pair{16.0, 64.0}}) {
        SCOPED_TRACE(zoom);
        view.SetZoom(zoom);
        const QPoint from = OnScreen(view, {195, 150});
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(37, 5));
        ASSERT_TRUE(loupe->isVisible());
        EXPECT_EQ(loupe->Magnification(), magnification);
        // The earlier round's line is picked up by its start.
        const QPointF end = view.StartSelected() ? view.Line()->p1() : view.Line()->p2();
        const QImage magnified = loupe->grab().toImage();
        const QPointF centre(magnified.width() / 2.0, magnified.height() / 2.0);
        int compared = 0;
        // Diagonal samples stay off the cross-hair; points close to a stripe edge are skipped.
        for (int offset = -100; offset <= 100; offset += 6) {
            const QPointF imagePoint = end + QPointF(offset, offset) / magnification;
            const double fromEdge = std::abs(std::remainder(imagePoint.x(), 4.0));
            if (std::abs(offset) < magnification / 2 + 6 || fromEdge < 0.3)
                continue;
            const QPoint sample = (centre + QPointF(offset, offset)).toPoint();
            EXPECT_EQ(magnified.pixel(sample),
                      stripes.pixel(int(imagePoint.x()), int(imagePoint.y())))
                << offset;
            ++compared;
        }
        EXPECT_GT(compared, 10);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(37, 5));
        EXPECT_FALSE(loupe->isVisible());
    }

    // Beyond 100 % every image pixel is a sharp square: no grey between the stripes.
    view.SetZoom(8);
    const QImage screen = view.viewport()->grab().toImage();
    const int y = screen.height() / 4; // above the line drawn across the middle
    for (int x = 0; x < screen.width(); ++x)
        ASSERT_TRUE(screen.pixel(x, y) == 0xFF000000 || screen.pixel(x, y) == 0xFFFFFFFF) << x;
}

// Esc while an end or a new line is being dragged puts the line back and hides the loupe; the
// window stays. The mouse's release afterwards changes nothing; Esc then closes the window.
TEST_F(PhotoWindowTest, EscapeDuringADragCancelsItAndClosesOtherwise) {
    auto window = Open(Save(Gradient(400, 300), QStringLiteral("small.png")));
    TMeasureView& view = *window->View();
    auto* loupe = view.viewport()->findChild<QWidget*>();
    ASSERT_NE(loupe, nullptr);
    view.SetZoom(1);
    Drag(view, OnScreen(view, {100, 100}), OnScreen(view, {130, 140}));
    const QLineF drawn = *view.Line();
    QWidget* viewport = view.viewport();
    const struct {
        const char* name;
        QPoint press;
    } drags[] = {
        {"an end", OnScreen(view, {130, 140})},
        {"a new line", OnScreen(view, {300, 50})},
    };
    for (const auto& d : drags) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, d.press);
        QTest::mouseMove(viewport, d.press + QPoint(40, 30));
        ASSERT_NE(*view.Line(), drawn) << d.name;
        ASSERT_TRUE(loupe->isVisible()) << d.name;
        QTest::keyClick(&view, Qt::Key_Escape);
        EXPECT_EQ(*view.Line(), drawn) << d.name;
        EXPECT_FALSE(loupe->isVisible()) << d.name;
        EXPECT_TRUE(window->isVisible()) << d.name;
        QTest::mouseMove(viewport, d.press + QPoint(60, 30));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, d.press + QPoint(60, 30));
        EXPECT_EQ(*view.Line(), drawn) << d.name;
    }
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PhotoWindowTest, EnterEmitsTheLengthAndEscapeClosesWithoutIt) {
    auto window = Open(Save(Gradient(400, 300), QStringLiteral("small.png")));
    TMeasureView& view = *window->View();
    QSignalSpy accepted(window.get(), &TPhotoWindow::LengthAccepted);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_TRUE(accepted.isEmpty()) << "nothing to accept without a line";

    view.SetZoom(1);
    Drag(view, OnScreen(view, {100, 100}), OnScreen(view, {130, 140}));
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_DOUBLE_EQ(accepted.at(0).at(0).toDouble(), 50.0);
    QTest::keyClick(&view, Qt::Key_Enter); // the keypad's
    EXPECT_EQ(accepted.size(), 2);
    auto* button = window->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(accepted.size(), 3);
    EXPECT_TRUE(window->isVisible());

    window->SetResultLine(QStringLiteral("distance 8.58 m (8.43\u20138.73 m for \u00B11 px)"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(accepted.size(), 3);
    EXPECT_FALSE(window->isVisible());

    // The next photo replaces the line and the result, and names the window.
    window->show();
    QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
    window->OpenFile(Save(Gradient(300, 200), QStringLiteral("next.png")));
    ASSERT_TRUE(finished.wait(kDecodeWaitMs));
    EXPECT_FALSE(window->Length());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("next.png"));
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("distance")));
}

TEST_F(PhotoWindowTest, PanelTextCanBeSelectedAndCopied) {
    TPhotoWindow window;
    window.show();
    const QStringList lines = {QStringLiteral("Camera: Canon EOS 300D (catalogue row "
                                              "Canon_EOS_300D)"),
                               QStringLiteral("Focal length: 50 mm (Exif.Photo.FocalLength)")};
    window.SetPanelLines(lines);
    auto* panel = window.findChild<QPlainTextEdit*>();
    ASSERT_NE(panel, nullptr);
    panel->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(panel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(panel->isReadOnly());
}

TEST_F(PhotoWindowTest, StatusLineCanBeSelectedWithTheMouseAndCopied) {
    auto window = Open(Save(Gradient(400, 300), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    view.SetLine({10, 10}, {110, 10});
    auto* status = window->findChild<QLabel*>("PhotoStatus");
    ASSERT_NE(status, nullptr);
    const QString text = status->text();
    ASSERT_TRUE(text.startsWith("Length 100.0"));
    // A drag across the whole text, then Ctrl+C.
    const int y = status->height() / 2;
    QTest::mousePress(status, Qt::LeftButton, {}, QPoint(0, y));
    QTest::mouseMove(status, QPoint(status->width() / 2, y));
    QTest::mouseMove(status, QPoint(status->width() - 1, y));
    QTest::mouseRelease(status, Qt::LeftButton, {}, QPoint(status->width() - 1, y));
    EXPECT_EQ(status->selectedText(), text);
    QApplication::clipboard()->clear();
    QTest::keyClick(status, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

TEST_F(PhotoWindowTest, PreviewBytesAreShownAndUndecodableImagesSaySo) {
    const QString jpeg = Save(Gradient(640, 480), QStringLiteral("preview.jpg"));
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(UprightImageSize(bytes), QSize(640, 480));

    auto window = std::make_unique<TPhotoWindow>();
    window->show();
    QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
    window->OpenEncoded(QStringLiteral("/photos/IMG_0001.CR2"), bytes);
    ASSERT_TRUE(finished.wait(kDecodeWaitMs));
    EXPECT_TRUE(window->FullResolutionShown());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("IMG_0001.CR2"));

    // A preview cut short shows what arrived, at its full size, as a truncated file does.
    finished.clear();
    window->OpenEncoded(QStringLiteral("/photos/IMG_0001.CR2"), bytes.left(bytes.size() / 3));
    ASSERT_TRUE(finished.wait(kDecodeWaitMs));
    EXPECT_TRUE(window->ImageMessage().isEmpty()) << window->ImageMessage().toStdString();
    EXPECT_EQ(window->View()->ImagePointAt({1e9, 1e9}), QPointF(640, 480));

    // An HEIF file's opening box: no decoder on this platform.
    QFile heic(dir_.filePath(QStringLiteral("photo.heic")));
    ASSERT_TRUE(heic.open(QIODevice::WriteOnly));
    heic.write(QByteArray("\0\0\0\x18"
                          "ftypheic\0\0\0\0mif1heic",
                          24));
    heic.close();
    const struct {
        const char* name;
        QString path;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"HEIC", heic.fileName(), {}, "no decoder for HEIF image files"},
        {"missing file", dir_.filePath(QStringLiteral("gone.jpg")), {}, "not found"},
        {"no bytes", QStringLiteral("/photos/IMG_0002.NEF"), QByteArray(""), "empty"},
        {"not an image", QStringLiteral("/photos/IMG_0003.NEF"), QByteArray("II*\0garbage", 11),
         "damaged"},
    };
    for (const auto& c : cases) {
        c.bytes.isNull() ? window->OpenFile(c.path) : window->OpenEncoded(c.path, c.bytes);
        EXPECT_FALSE(window->FullResolutionShown()) << c.name;
        const QString message = window->ImageMessage();
        EXPECT_TRUE(message.startsWith(QStringLiteral("This image cannot be shown")) &&
                    message.contains(QLatin1String(c.says)))
            << c.name << ": " << message.toStdString();
        EXPECT_FALSE(UprightImageSize(c.path)) << c.name;
    }
}

TEST_F(PhotoWindowTest, PhotoBeyondQtsDefaultAllocationLimitOpens) {
    // 7000 x 5200 at four bytes a pixel is 145.6 MB, above the 128 MB Qt allows by default.
    static_assert(7000 * 5200 * 4 > 128 << 20);
    const QString path = Save(Gradient(7000, 5200), QStringLiteral("large.jpg"), 30);
    auto window = Open(path);
    EXPECT_TRUE(window->ImageMessage().isEmpty()) << window->ImageMessage().toStdString();
    EXPECT_TRUE(window->FullResolutionShown());
    EXPECT_EQ(window->View()->ImagePointAt({1e9, 1e9}), QPointF(7000, 5200));
}

// A real JPEG whose frame header claims 30000 x 30000 pixels (3.4 GB decoded).
TEST_F(PhotoWindowTest, PhotoBeyondTheBoundIsRefusedWithAMessageBeforeDecoding) {
    const QString path = Save(Gradient(64, 64), QStringLiteral("huge.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (const qsizetype at : {frame + 5, frame + 7}) { // height, then width, big-endian
        bytes[at] = char(30000 >> 8);
        bytes[at + 1] = char(30000 & 0xFF);
    }
    file.seek(0);
    file.write(bytes);
    file.close();
    ASSERT_EQ(UprightImageSize(path), QSize(30000, 30000));

    auto window = Open(path);
    EXPECT_TRUE(window->ImageMessage().contains(QStringLiteral("too large to show")))
        << window->ImageMessage().toStdString();
    EXPECT_FALSE(window->FullResolutionShown());
    EXPECT_LT(PeakResidentBytes(), kMaxDecodedBytes);
}

TEST(MeasureText, StatusLineUsesTheUsersSeparators) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(MeasureStatusText(QLineF(10, 50, 40, 10), german),
              QStringLiteral("Length 50,0 px   \u0394x 30,0   \u0394y -40,0   Angle 53,1\u00B0   "
                             "\u00B11 px = \u00B12,00 %"));
    EXPECT_EQ(MeasureStatusText(QLineF(0, 0, -3, 4), english),
              QStringLiteral("Length 5.0 px   \u0394x -3.0   \u0394y 4.0   Angle -126.9\u00B0   "
                             "\u00B11 px = \u00B120.0 %"));
    EXPECT_EQ(MeasureStatusText(std::nullopt, english),
              QStringLiteral("Drag across the object to measure it."));
}

TEST_F(PhotoWindowTest, ArrowKeysMoveTheSelectedEndAndTabSelectsTheOther) {
    auto window = Open(Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    view.setFocus();
    view.SetLine({100, 100}, {200, 100});
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineF expected;
    } steps[] = {
        {Qt::Key_Right, {}, {100, 100, 201, 100}},
        {Qt::Key_Right, Qt::ShiftModifier, {100, 100, 211, 100}},
        {Qt::Key_Tab, {}, {100, 100, 211, 100}},
        {Qt::Key_Down, {}, {100, 101, 211, 100}},
        {Qt::Key_Up, Qt::ShiftModifier, {100, 91, 211, 100}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {100, 91, 211, 100}},
        {Qt::Key_Left, {}, {100, 91, 210, 100}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        QTest::keyClick(&view, step.key, step.modifiers);
        ASSERT_TRUE(view.Line());
        EXPECT_EQ(*view.Line(), step.expected);
        EXPECT_TRUE(view.hasFocus()) << "Tab stays in the photo while there is a line";
    }
    // Both ends are shown while the keys move them; the length follows.
    EXPECT_EQ(window->findChild<QLabel*>("PhotoPosition")->text(),
              "start 100.0, 91.0   end 210.0, 100.0");
    EXPECT_TRUE(StatusText(*window).startsWith("Length 110.4"));
    // Held at the image's edge.
    view.SetLine({100, 100}, {1995, 100});
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.Line()->p2(), QPointF(2000, 100));
    // Ctrl+Tab still leaves the photo.
    QTest::keyClick(&view, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(view.hasFocus());
}

TEST_F(PhotoWindowTest, AFittedPhotoDoesNotScrollAndTheStatusLineShowsZoomAndPointer) {
    auto window = Open(Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    auto* zoom = window->findChild<QLabel*>("PhotoZoom");
    auto* position = window->findChild<QLabel*>("PhotoPosition");
    const QPoint scrolled(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(&view, key);
    EXPECT_EQ(QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()),
              scrolled);
    EXPECT_EQ(zoom->text(), QLocale().toString(view.Zoom() * 100, 'f', 0) + " %");

    QTest::keyClick(&view, Qt::Key_1);
    EXPECT_EQ(zoom->text(), "100 %");
    QTest::keyClick(&view, Qt::Key_Right); // at 100 % the keys scroll as in any view
    EXPECT_GT(view.horizontalScrollBar()->value(), scrolled.x());

    const QPoint at = OnScreen(view, view.ImagePointAt(QPointF(view.viewport()->rect().center())));
    QTest::mouseMove(view.viewport(), at);
    const QPointF under = view.ImagePointAt(at);
    ASSERT_GT(under.x(), 1000) << "a coordinate with four digits, written without a separator";
    QLocale plain;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(position->text(),
              QStringLiteral("x %1   y %2")
                  .arg(plain.toString(under.x(), 'f', 1), plain.toString(under.y(), 'f', 1)));
    // While dragging, both ends.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view.viewport(), at + QPoint(30, 0));
    EXPECT_TRUE(position->text().startsWith("start ")) << position->text().toStdString();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(30, 0));
    EXPECT_TRUE(position->text().startsWith("x ")) << position->text().toStdString();
}

TEST_F(PhotoWindowTest, LoupeStaysWhollyInTheViewAndIsNotLeftBehindByAClosedWindow) {
    auto window = Open(Save(Stripes(400, 300), QStringLiteral("stripes.png")));
    TMeasureView& view = *window->View();
    auto* loupe = dynamic_cast<TLoupe*>(view.viewport()->findChild<QWidget*>());
    ASSERT_NE(loupe, nullptr);
    QWidget* viewport = view.viewport();
    const QRect area = viewport->rect();
    const QPoint middle = area.center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, middle);
    // (Not the corner's 0,0 itself, which the test library takes for the widget's centre.)
    for (const QPoint to : {area.topLeft() + QPoint(1, 1), area.topRight(), area.bottomLeft(),
                            area.bottomRight(), QPoint(middle.x(), area.top() + 5), middle}) {
        QTest::mouseMove(viewport, to);
        ASSERT_TRUE(loupe->isVisible());
        EXPECT_TRUE(area.contains(loupe->geometry())) << to.x() << "," << to.y();
    }

    // Escape in the middle of the drag cancels it and takes the loupe away; a second Escape
    // closes the window, which, brought back, shows no loupe and no drag.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(loupe->isVisible());
    QTest::mousePress(viewport, Qt::LeftButton, {}, middle + QPoint(0, 30));
    QTest::mouseMove(viewport, middle + QPoint(30, 30));
    ASSERT_TRUE(loupe->isVisible());
    window->close();
    EXPECT_FALSE(window->isVisible());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(loupe->isVisible());
    const QPoint from = middle + QPoint(-40, 0), to = middle + QPoint(40, 0);
    Drag(view, from, to);
    ASSERT_TRUE(view.Line());
    // Zoomed in, the end snaps to the nearest pixel edge, within half an image pixel.
    EXPECT_LE(QLineF(view.ViewportPointOf(view.Line()->p1()), from).length(), view.Zoom())
        << "a new line is drawn";
}

TEST_F(PhotoWindowTest, DraggingPastTheEdgeOfAZoomedViewScrollsItForALongLine) {
    auto window = Open(Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    QWidget* viewport = view.viewport();
    const QRect area = viewport->rect();

    // Fitted, the whole photo is in view: dragging past the edge scrolls nothing.
    const int fittedScroll = view.horizontalScrollBar()->value();
    QTest::mousePress(viewport, Qt::LeftButton, {}, area.center());
    QTest::mouseMove(viewport, QPoint(area.right() + 40, area.center().y()));
    QTest::qWait(200);
    EXPECT_EQ(view.horizontalScrollBar()->value(), fittedScroll);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(area.right() + 40, area.center().y()));

    view.SetZoom(4);
    const QPoint from = area.center() - QPoint(area.width() / 4, 0);
    const double visibleRight = view.ImagePointAt(QPointF(area.right(), 0)).x();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    const QPoint past(area.right() + 40, from.y());
    QTest::mouseMove(viewport, past);
    // The view scrolls on while the mouse stays past the edge, and the end follows the image.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.Line()->p2().x() > visibleRight + 100; }, 5000));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, past);
    const int stopped = view.horizontalScrollBar()->value();
    QTest::qWait(150);
    EXPECT_EQ(view.horizontalScrollBar()->value(), stopped) << "the release stops the scrolling";
    ASSERT_TRUE(view.Line());
    EXPECT_GT(view.Line()->length(), (visibleRight - view.Line()->p1().x()) + 100);
    EXPECT_DOUBLE_EQ(view.Line()->p2().y(), view.Line()->p1().y());
}

} // namespace
} // namespace quorvex

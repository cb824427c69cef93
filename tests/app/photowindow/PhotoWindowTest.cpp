// The photo window driven as a user drives it, offscreen: real mouse and key events on the
// measuring view, photos generated per test (JPEG or PNG from QImage, orientations written with
// the exiv2 tool) and handed to the window as the photo helper's pictures are, and what the user
// sees read back from the window.

#include "PhotoWindow.h"
#include "EventLoopWaits.h"
#include "Loupe.h"
#include "MeasureText.h"
#include "MeasureView.h"
#include "PhotoGeometry.h"
#include "ShowPicture.h"
#include "TestImages.h"

#include <QApplication>
#include <QClipboard>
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
#include <memory>
#include <string>

namespace quorvex {
namespace {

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
        ASSERT_TRUE(tool.waitForFinished(test::kHangMs));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    static std::unique_ptr<TPhotoWindow> ShownWindow() {
        auto window = std::make_unique<TPhotoWindow>();
        window->resize(1000, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kHangMs));
        return window;
    }

    // A shown photo window with the photo at full resolution, after a reduced image where
    // `reduction` asks for one.
    static std::unique_ptr<TPhotoWindow> Open(const QString& path, int reduction = 1) {
        auto window = ShownWindow();
        QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
        EXPECT_TRUE(test::ShowPicture(*window, path, reduction)) << path.toStdString();
        EXPECT_EQ(finished.size(), 1);
        EXPECT_TRUE(window->FullResolutionShown());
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
        auto window = Open(path, 4); // a quarter-size image first, as a large JPEG's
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
// autoTransform puts it, for all eight orientations read from the file's header.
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

        const test::StoredPicture picture = test::ReadStored(path);
        const QImage& stored = picture.pixels;
        ASSERT_EQ(stored.size(), quadrants.size());
        const TPhotoGeometry geometry = GeometryOf(stored.size(), picture.transformation);
        ASSERT_EQ(geometry.upright, reference.size());
        for (int x = 0; x < stored.width(); ++x)
            for (int y = 0; y < stored.height(); ++y) {
                const QPointF at = geometry.storedToUpright.map(QPointF(x + 0.5, y + 0.5));
                ASSERT_EQ(stored.pixel(x, y), reference.pixel(int(at.x()), int(at.y())))
                    << x << "," << y;
            }
    }
}

// A half-size image comes first and the full resolution after it, as from a large JPEG: both
// are shown upright, and lengths are in the upright full resolution's pixels from the start.
TEST_F(PhotoWindowTest, OrientationSixIsShownUprightAndMeasuresItsDisplayedHeight) {
    QImage stored(300, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    QPainter(&stored).fillRect(0, 0, 150, 100, Qt::red); // stored top left
    const QString path = Save(stored, QStringLiteral("portrait.jpg"));
    SetOrientation(path, 6);
    const test::StoredPicture picture = test::ReadStored(path);
    ASSERT_EQ(picture.pixels.size(), QSize(300, 200));

    auto window = ShownWindow();
    QSignalSpy shown(window.get(), &TPhotoWindow::PhotoShown);
    QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
    window->BeginPhoto(path);
    window->SetGeometry(GeometryOf(picture.pixels.size(), picture.transformation));
    TMeasureView& view = *window->View();
    const struct {
        const char* name;
        QImage image;
        double scale;
    } stages[] = {
        {"half size", picture.pixels.scaled(150, 100), 0.5},
        {"full resolution", picture.pixels, 1},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        window->AddImage(stage.image, stage.scale);
        ASSERT_TRUE(!shown.isEmpty() || shown.wait(test::kHangMs));
        EXPECT_EQ(shown.size(), 1) << "shown once, when the first image is";
        EXPECT_EQ(window->FullResolutionShown(), stage.scale == 1);
        EXPECT_EQ(finished.size(), stage.scale == 1 ? 1 : 0);
        EXPECT_EQ(view.ImagePointAt({1e9, 1e9}), QPointF(200, 300));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("portrait.jpg"));

        // A quarter turn clockwise puts the stored top left at the upright top right.
        const QImage screen = view.viewport()->grab().toImage();
        auto colourAt = [&](QPointF imagePoint) {
            return screen.pixelColor(view.ViewportPointOf(imagePoint).toPoint());
        };
        EXPECT_GT(colourAt({150, 75}).red(), 200);
        EXPECT_GT(colourAt({50, 75}).blue(), 200);
        EXPECT_GT(colourAt({150, 225}).blue(), 200);
        if (stage.scale < 1) {
            // From above the photo to below it, along the displayed height.
            view.SetZoom(1);
            const int x = qRound(view.ViewportPointOf({100, 0}).x());
            Drag(view, QPoint(x, 0), QPoint(x, view.viewport()->height() - 1));
        }
        // The line drawn on the half-size image stays when the full resolution arrives.
        ASSERT_TRUE(window->Length());
        EXPECT_DOUBLE_EQ(*window->Length(), 300.0);
    }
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
    ASSERT_TRUE(test::ShowPicture(*window, Save(Gradient(300, 200), QStringLiteral("next.png"))));
    EXPECT_EQ(finished.size(), 1);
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

// What the photo helper sends besides a whole picture: a raw file's embedded preview, shown
// under the raw file's name; a picture that ends early, shown with its note before the status
// line's text; and why a picture cannot be shown, in the photo's place. The next photo clears
// the note and the message.
// Between the header and the first picture the view and the status line say that the photo is
// being decoded, and how large it is; the first picture, reduced, replaces both.
TEST_F(PhotoWindowTest, DecodingIsAnnouncedUntilTheFirstPictureArrives) {
    auto window = ShownWindow();
    auto* status = window->findChild<QLabel*>("PhotoStatus");
    QLocale::setDefault(QLocale::c());
    window->BeginPhoto(QStringLiteral("/photos/large.jpg"));
    window->SetGeometry(GeometryOf(QSize(12000, 9000), 0));
    EXPECT_EQ(status->text(), "Decoding the photo… (12000 × 9000 pixels)");
    EXPECT_EQ(window->View()->Placeholder(), status->text());
    const QImage blank = window->View()->viewport()->grab().toImage();
    QImage background(blank.size(), blank.format());
    background.fill(blank.pixel(0, 0));
    EXPECT_NE(blank, background) << "the view shows the text, not a blank grey";

    window->AddImage(Gradient(1200, 900), 0.1);
    EXPECT_EQ(status->text(), "Drag across the object to measure it.");
    EXPECT_TRUE(window->View()->Placeholder().isEmpty());
}

TEST_F(PhotoWindowTest, PreviewsNotesAndFailuresAreShownAsTheHelperSendsThem) {
    auto window = ShownWindow();
    auto* status = window->findChild<QLabel*>("PhotoStatus");
    auto* accept = window->findChild<QPushButton*>();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(accept, nullptr);
    QSignalSpy finished(window.get(), &TPhotoWindow::DecodingFinished);
    test::ShowPicture(*window, QStringLiteral("/photos/IMG_0001.CR2"), {Gradient(640, 480)});
    EXPECT_TRUE(window->FullResolutionShown());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("IMG_0001.CR2"));
    EXPECT_EQ(window->View()->ImagePointAt({1e9, 1e9}), QPointF(640, 480));

    const QString note = QStringLiteral("The photo is incomplete: its data end before row 160, "
                                        "and the picture below it is missing.");
    window->SetImageNote(note);
    EXPECT_EQ(status->text(), note + QStringLiteral("  Drag across the object to measure it."));
    window->View()->SetLine({10, 10}, {110, 10});
    EXPECT_TRUE(status->text().startsWith(note + QStringLiteral("  Length 100.0")))
        << status->text().toStdString();
    EXPECT_TRUE(window->ImageMessage().isEmpty());

    const QString messages[] = {
        QStringLiteral("This image cannot be shown: its data are damaged or incomplete."),
        QStringLiteral("This image cannot be shown: its format is not one the program can "
                       "decode."),
        QStringLiteral("This photo is too large to show: 30,000 × 30,000 pixels need 3,433 MB of "
                       "memory, and the photo window shows photos of up to 1,024 MB."),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        // A failure may come after a first, reduced image with a line on it: both go.
        test::ShowPicture(*window, QStringLiteral("/photos/IMG_0002.NEF"), {Gradient(400, 300)}, 2);
        window->View()->SetLine({10, 10}, {110, 10});
        ASSERT_TRUE(accept->isEnabled());
        finished.clear();
        window->ShowImageFailure(message);
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(window->ImageMessage(), message);
        EXPECT_FALSE(window->FullResolutionShown());
        EXPECT_FALSE(window->View()->isVisible()) << "the message takes the photo's place";
        EXPECT_FALSE(window->Length());
        EXPECT_FALSE(accept->isEnabled());
        EXPECT_EQ(status->text(), QStringLiteral("Drag across the object to measure it."));
    }

    ASSERT_TRUE(test::ShowPicture(*window, Save(Gradient(300, 200), QStringLiteral("next.png"))));
    EXPECT_TRUE(window->ImageMessage().isEmpty());
    EXPECT_TRUE(window->View()->isVisible());
    EXPECT_TRUE(window->FullResolutionShown());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("next.png"));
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kHangMs));
    EXPECT_FALSE(loupe->isVisible());
    const QPoint from = middle + QPoint(-40, 0), to = middle + QPoint(40, 0);
    Drag(view, from, to);
    ASSERT_TRUE(view.Line());
    // Zoomed in, the end snaps to the nearest pixel edge, within half an image pixel.
    EXPECT_LE(QLineF(view.ViewportPointOf(view.Line()->p1()), from).length(), view.Zoom())
        << "a new line is drawn";
}

// The scrolling's steps are taken by hand, one by one, as its timer would take them: what each
// step does is then the same however fast the machine runs the timer.
TEST_F(PhotoWindowTest, DraggingPastTheEdgeOfAZoomedViewScrollsItForALongLine) {
    auto window = Open(Save(Gradient(2000, 1500), QStringLiteral("gradient.jpg")));
    TMeasureView& view = *window->View();
    QWidget* viewport = view.viewport();
    QScrollBar& scroll = *view.horizontalScrollBar();
    const QRect area = viewport->rect();

    // Fitted, the whole photo is in view: dragging past the edge scrolls nothing.
    const int fittedScroll = scroll.value();
    QTest::mousePress(viewport, Qt::LeftButton, {}, area.center());
    QTest::mouseMove(viewport, QPoint(area.right() + 40, area.center().y()));
    EXPECT_FALSE(view.AutoScrolling());
    view.StepAutoScroll();
    EXPECT_EQ(scroll.value(), fittedScroll);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(area.right() + 40, area.center().y()));

    view.SetZoom(4);
    const QPoint from = area.center() - QPoint(area.width() / 4, 0);
    const double visibleRight = view.ImagePointAt(QPointF(area.right(), 0)).x();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    const QPoint past(area.right() + 40, from.y());
    QTest::mouseMove(viewport, past);
    ASSERT_TRUE(view.AutoScrolling());
    // The view scrolls on while the mouse stays past the edge, and after each step the end is
    // under the still mouse again, on the image that has moved.
    for (int step = 0; step < 1000 && view.Line()->p2().x() <= visibleRight + 100; ++step) {
        const int before = scroll.value();
        view.StepAutoScroll();
        ASSERT_GT(scroll.value(), before) << "step " << step;
        ASSERT_LE(QLineF(view.ViewportPointOf(view.Line()->p2()), past).length(), view.Zoom())
            << "step " << step;
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, past);
    EXPECT_FALSE(view.AutoScrolling()) << "the release stops the scrolling";
    const int stopped = scroll.value();
    view.StepAutoScroll();
    EXPECT_EQ(scroll.value(), stopped);
    ASSERT_TRUE(view.Line());
    EXPECT_GT(view.Line()->length(), (visibleRight - view.Line()->p1().x()) + 100);
    EXPECT_DOUBLE_EQ(view.Line()->p2().y(), view.Line()->p1().y());

    // Esc while the view scrolls at the edge: the line drawn before comes back and the
    // scrolling ends with the drag.
    const QLineF before = *view.Line();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from + QPoint(0, 40));
    QTest::mouseMove(viewport, past + QPoint(0, 40));
    view.StepAutoScroll();
    ASSERT_GT(scroll.value(), stopped);
    ASSERT_TRUE(view.AutoScrolling());
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.AutoScrolling());
    EXPECT_EQ(*view.Line(), before);
    EXPECT_TRUE(window->isVisible());

    // Held past the edge, the scrolling stops by itself at the photo's end, with the end of the
    // line on the photo's last column.
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, past);
    for (int step = 0; step < 1000 && view.AutoScrolling(); ++step)
        view.StepAutoScroll();
    EXPECT_FALSE(view.AutoScrolling());
    EXPECT_EQ(scroll.value(), scroll.maximum());
    EXPECT_NEAR(view.Line()->p2().x(), 2000, 0.5);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, past);
}

} // namespace
} // namespace quorvex

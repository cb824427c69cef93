// Lens distortion corrected in the photo window, with the real photo helper and the lens
// database installed on the system. The photos are made here: 600 x 400 pictures whose Exif
// names a camera and a lens of the database, with bars a tenth of the frame wide, one at the
// centre and one at the side edge, of one true length (60 pixels where a distortion-free lens
// would have drawn them), drawn where the lens draws them. Where the lens puts them comes from
// this test's own model of the database's distortion: the lens's polynomial written out with
// the terms of the database's files, its unit radius half the short side of the calibration
// frame, scaled by the crop factors (the camera's and the calibration's, both from those
// files), pixel centres counted.
//
// Measured, both bars give the same size and Enter writes their true 60 pixels; the result line
// says by how much the correction changed the length. Phones are not corrected, nor crops;
// the check box turns the correction off and is remembered; a wide lens the database does not
// know warns near the edge; a fisheye is not measured.

#include "DistortionCorrection.h"
#include "EventLoopWaits.h"
#include "MeasureView.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "ScratchDir.h"
#include "ShownWindow.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace quorvex;

namespace {

enum class TModel { Poly3, PtLens };

// A lens of the database on a camera of the database, as its files give them.
struct TLens {
    const char* make;
    const char* model; // the camera
    double cameraCrop;
    const char* lens; // Exif's lens model
    double focal;
    TModel distortion;
    double a, b, c;
    double calibrationCrop;
};

constexpr int kWidth = 600, kHeight = 400;
constexpr double kBar = 60; // pixels, undistorted

const TLens kCanon{"Canon", "Canon EOS 300D DIGITAL",
                   1.587,   "Canon EF-S 18-55mm f/3.5-5.6 IS",
                   18,      TModel::PtLens,
                   0.00644, -0.01245,
                   -0.0348, 1.622};
const TLens kNikon{"NIKON CORPORATION",
                   "NIKON D40",
                   1.525,
                   "AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G ED",
                   18,
                   TModel::PtLens,
                   0.003409,
                   -0.019128,
                   0,
                   1.528};
const TLens kTamron{"NIKON CORPORATION",
                    "NIKON D40",
                    1.525,
                    "Tamron SP AF 10-24mm f/3.5-4.5 Di II LD Aspherical (IF)",
                    12,
                    TModel::Poly3,
                    -0.03732,
                    0,
                    0,
                    1.53};

// Where the lens draws the point a distortion-free lens puts at `u` (photo pixels, 0 the first
// pixel's left edge).
QPointF Distorted(const TLens& lens, QPointF u) {
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    const double unit = std::hypot(kWidth - 1.0, kHeight - 1.0) / 2 * lens.cameraCrop /
                        lens.calibrationCrop / std::sqrt(1 + 1.5 * 1.5);
    const double r = std::hypot(u.x() - cx, u.y() - cy) / unit;
    const double k =
        lens.distortion == TModel::Poly3
            ? 1 - lens.a + lens.a * r * r
            : lens.a * r * r * r + lens.b * r * r + lens.c * r + 1 - lens.a - lens.b - lens.c;
    return {cx + (u.x() - cx) * k, cy + (u.y() - cy) * k};
}

struct TBar {
    QPointF from, to; // undistorted
};
const TBar kCentreBar{{270, 200}, {330, 200}};
const TBar kEdgeBar{{538, 200}, {598, 200}};

struct DistortionWindow : ::testing::Test {
    void SetUp() override {
        OpenUserSettings()->clear();
        StartCalculator();
    }
    void TearDown() override { EXPECT_TRUE(desktop->errors.isEmpty()); }
    void StartCalculator() {
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
        form = std::make_unique<TForm1>(services);
        form->show();
    }
    static void Settle() { test::Settle(); }
    // The photo: the bars drawn as `lens` draws them (the straight lens when null), the Exif as
    // `tags` says, the distance 3 m and the camera's frame 600 x 400 (the picture's size unless
    // `width` cuts it).
    QString MakePhoto(const std::string& name, const TLens* lens, QStringList tags,
                      int width = kWidth) {
        QImage image(width, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 3));
        for (const TBar& bar : {kCentreBar, kEdgeBar}) {
            const auto at = [&](QPointF p) { return lens ? Distorted(*lens, p) : p; };
            painter.drawLine(at(bar.from), at(bar.to));
        }
        painter.end();
        const QString path = QString::fromStdString((scratch / name).string());
        EXPECT_TRUE(image.save(path, "JPEG"));
        QStringList arguments;
        tags << "set Exif.Photo.SubjectDistance 3/1"
             << "set Exif.Photo.PixelXDimension 600"
             << "set Exif.Photo.PixelYDimension 400";
        for (const QString& tag : tags)
            arguments << "-M" << tag;
        arguments << path;
        EXPECT_EQ(QProcess::execute(QStringLiteral(QUORVEX_EXIV2), arguments), 0);
        return path;
    }
    QString LensPhoto(const TLens& lens, const std::string& name, int width = kWidth) {
        return MakePhoto(name, &lens,
                         {QStringLiteral("set Exif.Image.Make %1").arg(lens.make),
                          QStringLiteral("set Exif.Image.Model %1").arg(lens.model),
                          QStringLiteral("set Exif.Photo.FocalLength %1/10").arg(lens.focal * 10),
                          QStringLiteral("set Exif.Photo.LensModel %1").arg(lens.lens)},
                         width);
    }
    void Open(const QString& path) {
        window = test::OpenAndWait(form->Photos(), path);
        ASSERT_NE(window, nullptr);
    }
    // The line between the ends of `bar` as the photo shows them.
    void Measure(const TBar& bar, const TLens* lens) {
        const auto at = [&](QPointF p) { return lens ? Distorted(*lens, p) : p; };
        window->View()->SetLine(at(bar.from), at(bar.to));
        Settle();
    }
    QString Result() { return window->findChild<QLabel*>("PhotoResult")->text(); }
    // The result line's first line: "size (distance known): 1.234 m (...)".
    QString Size() {
        return Result().section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('('), 0, 1);
    }
    QString Panel() { return window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText(); }
    QCheckBox* Correct() { return window->findChild<QCheckBox*>("CorrectLensDistortion"); }
    void Enter() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        QTest::keyClick(window->View(), Qt::Key_Return);
        Settle();
    }

    quorvex::testing::ScratchDir scratch;
    std::shared_ptr<quorvex::testing::RecordingDesktop> desktop =
        std::make_shared<quorvex::testing::RecordingDesktop>();
    std::unique_ptr<TForm1> form;
    TPhotoWindow* window = nullptr;
};

// The change the correction makes to the bar's length, in per cent.
double Change(const TLens& lens, const TBar& bar) {
    const QLineF shown(Distorted(lens, bar.from), Distorted(lens, bar.to));
    return (kBar / shown.length() - 1) * 100;
}

// The change the result line reports, in per cent ("lens distortion corrected: +3.1 %").
std::optional<double> ReportedChange(const QString& result) {
    const QString prefix = QStringLiteral("\nlens distortion corrected: +");
    const qsizetype at = result.indexOf(prefix);
    if (at < 0 || !result.endsWith(QStringLiteral(" %")))
        return std::nullopt;
    bool number = false;
    const double change = result.mid(at + prefix.size()).chopped(2).toDouble(&number);
    return number ? std::optional(change) : std::nullopt;
}

TEST_F(DistortionWindow, BarsAtTheCentreAndTheEdgeGiveOneTrueSize) {
    for (const TLens* lens : {&kCanon, &kNikon, &kTamron}) {
        SCOPED_TRACE(lens->lens);
        Open(LensPhoto(*lens, std::string(lens->lens).substr(0, 5) + ".jpg"));
        EXPECT_TRUE(Panel().contains("Lens distortion: the lens database's profile at"))
            << Panel().toStdString();
        Measure(kCentreBar, lens);
        const QString centre = Size();
        ASSERT_TRUE(centre.startsWith("size (distance known): ")) << Result().toStdString();
        Measure(kEdgeBar, lens);
        EXPECT_EQ(Size(), centre) << Result().toStdString();
        // Barrel distortion: the edge bar is drawn shorter, by more than 2 %.
        ASSERT_GT(Change(*lens, kEdgeBar), 2);
        const std::optional<double> reported = ReportedChange(Result());
        ASSERT_TRUE(reported) << Result().toStdString();
        // Against the line as the window holds it, its ends perhaps on whole pixels.
        EXPECT_NEAR(*reported, (kBar / window->View()->Line()->length() - 1) * 100, 0.06);
        Enter();
        EXPECT_EQ(form->findChild<QLineEdit*>("E_Objektgr_Pix")->text(), "60")
            << "Enter writes the bar's true length";
    }
}

TEST_F(DistortionWindow, TheCheckBoxTurnsTheCorrectionOffAndIsRemembered) {
    Open(LensPhoto(kCanon, "canon.jpg"));
    Measure(kCentreBar, &kCanon);
    const QString centre = Size();
    Measure(kEdgeBar, &kCanon);
    ASSERT_EQ(Size(), centre);
    ASSERT_TRUE(Correct() && Correct()->isChecked());
    QTest::mouseClick(Correct(), Qt::LeftButton);
    Settle();
    EXPECT_NE(Size(), centre) << "uncorrected, the edge bar measures differently";
    EXPECT_FALSE(Result().contains("lens distortion corrected")) << Result().toStdString();
    // Its key, from the photo.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
    QTest::keyClick(window->View(), Qt::Key_D, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(Correct()->isChecked());
    EXPECT_EQ(Size(), centre);
    QTest::keyClick(window->View(), Qt::Key_D, Qt::ControlModifier);
    Settle();

    form.reset();
    StartCalculator();
    Open(LensPhoto(kCanon, "again.jpg"));
    ASSERT_TRUE(Correct());
    EXPECT_FALSE(Correct()->isChecked()) << "the choice is remembered";
}

TEST_F(DistortionWindow, PhotosThatAreNotCorrected) {
    // A phone corrects its pictures itself; its bars are drawn straight.
    Open(MakePhoto("phone.jpg", nullptr,
                   {"set Exif.Image.Make Apple", "set Exif.Image.Model iPhone 12",
                    "set Exif.Photo.FocalLength 42/10", "set Exif.Photo.FocalLengthIn35mmFilm 26",
                    "set Exif.Photo.LensModel iPhone 12 back dual wide camera 4.2mm f/1.6"}));
    EXPECT_TRUE(Panel().contains("Lens distortion: corrected by the phone"))
        << Panel().toStdString();
    Measure(kEdgeBar, nullptr);
    EXPECT_FALSE(Result().contains("lens distortion")) << Result().toStdString();

    // The camera's frame is 600 x 400 by its record; a crop of 500 x 400 from it is not.
    Open(LensPhoto(kCanon, "crop.jpg", 500));
    EXPECT_TRUE(Panel().contains("Lens distortion: not corrected: the photo is not the camera's "
                                 "whole frame"))
        << Panel().toStdString();
}

TEST_F(DistortionWindow, UnknownWideLensWarnsNearTheEdgeAndFisheyesAreNotMeasured) {
    Open(MakePhoto("unknown.jpg", nullptr,
                   {"set Exif.Image.Make Canon", "set Exif.Image.Model Canon EOS 300D DIGITAL",
                    "set Exif.Photo.FocalLength 18/1",
                    "set Exif.Photo.LensModel Quorvex Imaginary 18mm f/9"}));
    EXPECT_TRUE(Panel().contains("Lens distortion: not corrected: the lens database does not "
                                 "know this lens"))
        << Panel().toStdString();
    Measure(kCentreBar, nullptr);
    EXPECT_FALSE(Result().contains("may be distorted")) << "the centre: " << Result().toStdString();
    Measure(kEdgeBar, nullptr);
    EXPECT_TRUE(Result().endsWith("\nthe lens's distortion is unknown: near the frame's edge a "
                                  "wide lens's result may be distorted"))
        << Result().toStdString();

    Open(MakePhoto("fisheye.jpg", nullptr,
                   {"set Exif.Image.Make Canon", "set Exif.Image.Model Canon EOS 300D DIGITAL",
                    "set Exif.Photo.FocalLength 10/1",
                    "set Exif.Photo.LensModel Sigma 10mm f/2.8 EX DC Fisheye HSM"}));
    EXPECT_TRUE(Panel().contains("Lens distortion: a fisheye lens")) << Panel().toStdString();
    Measure(kCentreBar, nullptr);
    EXPECT_TRUE(Result().startsWith("A fisheye lens:")) << Result().toStdString();
    const QString before = form->findChild<QLineEdit*>("E_Objektgr_Pix")->text();
    Enter();
    EXPECT_EQ(form->findChild<QLineEdit*>("E_Objektgr_Pix")->text(), before)
        << "Enter measures nothing in a fisheye's photo";
}

} // namespace

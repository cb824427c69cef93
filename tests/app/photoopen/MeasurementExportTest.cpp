// What the photo window gives to keep: the photo with its lines drawn in (read back pixel by
// pixel), the measurements as CSV (read back column by column), the copy for a spreadsheet in
// the user's locale, and a range shown with the digits that tell its ends apart.
//
// The photo is a plain grey 1600 x 1200 picture without metadata, so the calculator's values
// are kept and confirmed; the lines are drawn with the mouse and measured with Enter.

#include "EventLoopWaits.h"
#include "MeasureView.h"
#include "MeasuredPhoto.h"
#include "MeasurementList.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "ScratchDir.h"
#include "ShownWindow.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

constexpr QRgb kGrey = qRgb(128, 128, 128);

struct MeasurementExport : ::testing::Test {
    void SetUp() override {
        OpenUserSettings()->clear();
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
        services.choosePhoto = [this](QWidget*) {
            ++photoDialogs;
            return QString();
        };
        services.chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return saveAs;
        };
        form = std::make_unique<TForm1>(services);
        form->show();
        QImage grey(1600, 1200, QImage::Format_RGB32);
        grey.fill(kGrey);
        const QString photo = QString::fromStdString((scratch / "grey, plain.png").string());
        ASSERT_TRUE(grey.save(photo));
        form->OpenPhoto(photo);
        ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
        window = form->Photos().Window();
        ASSERT_NE(window, nullptr);
        // No metadata: the calculator's camera and focal length are kept for it.
        QTest::mouseClick(window->findChild<QPushButton*>("KeepValues"), Qt::LeftButton);
        QLineEdit* distance = form->findChild<QLineEdit*>("E_Objektentf_m");
        // The photo window takes the activation once more after it is shown, from a timer of no
        // interval (as it does after a dialog); the calculator is activated after that has run.
        ASSERT_TRUE(test::WaitForTicks(2, 0));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
        distance->setFocus();
        distance->selectAll();
        QTest::keyClicks(distance, "3");
        QTest::keyClick(distance, Qt::Key_Return);
        Measure({100, 600}, {1400, 600});
        Measure({300, 200}, {300, 500});
        ASSERT_EQ(window->Measurements()->Entries().size(), 2u);
    }
    void TearDown() override { EXPECT_TRUE(desktop->errors.isEmpty()); }
    void Measure(QPointF from, QPointF to) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        QWidget* viewport = window->View()->viewport();
        const auto at = [this](QPointF p) { return window->View()->ViewportPointOf(p).toPoint(); };
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(viewport, at(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
        window->View()->SetLine(from, to); // the ends exactly, as the keys would put them
        QApplication::processEvents();
        QTest::keyClick(window->View(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static int Distance(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    }

    quorvex::testing::ScratchDir scratch;
    QString saveAs;
    int photoDialogs = 0;
    std::shared_ptr<quorvex::testing::RecordingDesktop> desktop =
        std::make_shared<quorvex::testing::RecordingDesktop>();
    std::unique_ptr<TForm1> form;
    TPhotoWindow* window = nullptr;
};

// The saved picture has the photo's own size; each line is drawn where it was measured, the
// photo is untouched away from the lines, and the caption sits at the bottom. PNG keeps the
// colours exactly; JPEG within its loss.
TEST_F(MeasurementExport, SavedPhotoHasEveryLineAtItsPixels) {
    for (const auto& [name, loss] : {std::pair{"measured.png", 0}, {"measured.jpg", 120}}) {
        SCOPED_TRACE(name);
        saveAs = QString::fromStdString((scratch / name).string());
        form->Photos().SaveMeasuredPhoto();
        const QImage saved(saveAs);
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), QSize(1600, 1200));
        for (const QPoint onLine : {QPoint(400, 600), QPoint(1200, 600), QPoint(300, 280)})
            EXPECT_LE(Distance(saved.pixel(onLine), kMeasuredLineColour), loss)
                << onLine.x() << "," << onLine.y();
        for (const QPoint away :
             {QPoint(400, 640), QPoint(1200, 560), QPoint(340, 280), QPoint(1500, 100)})
            EXPECT_LE(Distance(saved.pixel(away), kGrey), loss) << away.x() << "," << away.y();
        EXPECT_LT(qGray(saved.pixel(800, 1190)), 100) << "the caption's band";
    }
}

// One row a line with the file, the calculator's values, where the distance came from, the
// line's ends and the result with its range, in the C locale whatever the user's.
TEST_F(MeasurementExport, SavedCsvHasEveryColumnOfEveryLine) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    saveAs = QString::fromStdString((scratch / "measurements.csv").string());
    form->Photos().SaveMeasurements();
    QLocale::setDefault(QLocale::c());
    QFile file(saveAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "file,camera,image_width_px,sensor_width_mm,focal_length_mm,distance_m,"
                        "distance_source,computes,length_px,x1,y1,x2,y2,result_m,low_m,high_m,"
                        "spread,spread_low_m,spread_high_m,spread_near_m,spread_far_m");
    // The file's name holds a comma: it is quoted.
    ASSERT_TRUE(lines[1].startsWith("\"grey, plain.png\",")) << lines[1].toStdString();
    const QStringList first =
        lines[1].mid(QStringLiteral("\"grey, plain.png\",").size()).split(',');
    // The 15 columns after the file's, then the distance spread's five.
    ASSERT_EQ(first.size(), 20) << lines[1].toStdString();
    EXPECT_EQ(first[1], "1600");
    EXPECT_EQ(first[4], "3.000");
    EXPECT_EQ(first[5], "the calculator");
    EXPECT_EQ(first[6], "size");
    EXPECT_EQ(first.mid(7, 5), (QStringList{"1300.00", "100.00", "600.00", "1400.00", "600.00"}));
    bool ok = false;
    const double result = first[12].toDouble(&ok);
    ASSERT_TRUE(ok);
    const double low = first[13].toDouble(), high = first[14].toDouble();
    EXPECT_LT(low, result);
    EXPECT_GT(high, result);
    // The distance was typed: its accuracy is the user's, and no distances of a spread follow.
    EXPECT_EQ(first[15], "typed");
    EXPECT_EQ(first.mid(18, 2), (QStringList{"", ""}));
    // The size of 1300 of 1600 pixels at 3 m follows from the calculator's own sensor width
    // and focal length, by the same proportion as the second line's 300 pixels.
    const QStringList second =
        lines[2].mid(QStringLiteral("\"grey, plain.png\",").size()).split(',');
    ASSERT_EQ(second.size(), 20) << lines[2].toStdString();
    EXPECT_EQ(second.mid(7, 5), (QStringList{"300.00", "300.00", "200.00", "300.00", "500.00"}));
    EXPECT_NEAR(second[12].toDouble() / result, 300.0 / 1300.0, 1e-3);
}

// The copy: a header, then plain numbers in the user's locale, without group separators or
// units, so that a spreadsheet takes them as numbers.
TEST_F(MeasurementExport, CopyGivesPlainNumbersInTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = window->Measurements()->AsText();
    QLocale::setDefault(QLocale::c());
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QStringList cells = lines[1].split('\t');
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], "1300,0");
    for (const QString& cell : cells.mid(2)) {
        EXPECT_FALSE(cell.contains(' ')) << cell.toStdString();
        bool ok = false;
        QLocale(QLocale::German, QLocale::Germany).toDouble(cell, &ok);
        EXPECT_TRUE(ok) << cell.toStdString();
    }
}

// The photo window answers the calculator's keys for its commands, and lists them in its menu.
TEST_F(MeasurementExport, PhotoWindowHasTheCalculatorsCommands) {
    QStringList named;
    for (const QAction* action : window->actions())
        named << action->objectName();
    for (const char* name : {"OpenPhoto", "FindCamera", "SaveMeasuredPhoto", "SaveMeasurements"})
        EXPECT_TRUE(named.contains(name)) << name;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
    QTest::keyClick(window->View(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(photoDialogs, 1);
    saveAs = QString::fromStdString((scratch / "by-key.csv").string());
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFile::exists(saveAs));
    saveAs = QString::fromStdString((scratch / "by-key.png").string());
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(saveAs));
    const TGeometry before = form->Rechner().Geometry();
    QTest::keyClick(window->View(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(form->Rechner().Geometry(), before) << "Ctrl+E switches the geometry here too";
    QTest::keyClick(window->View(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(form->Rechner().Geometry(), before);
}

TEST(RangeDigits, TheRangeHasTheDigitsThatTellItsEndsApart) {
    struct Case {
        double value, low, high;
        int decimals;
    };
    for (const Case& c : {Case{1.062, 0.9735, 1.1505, 3}, Case{0.264, 0.2638, 0.2642, 4},
                          Case{0.264, 0.26398, 0.26403, 5}, Case{5, 4.9999999, 5.0000001, 6}}) {
        TPixelSlip slip;
        slip.result = TPixelRuleResult::RealSize;
        slip.value = c.value;
        slip.low = c.low;
        slip.high = c.high;
        EXPECT_EQ(RangeDecimals(slip), c.decimals) << c.value << " " << c.low << " " << c.high;
    }
    EXPECT_EQ(RangeDecimals(TPixelSlip{}), 3) << "no range";
}

} // namespace

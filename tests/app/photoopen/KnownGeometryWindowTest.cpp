// Photos of known geometry measured through the photo window, with the real photo helper: for
// each case the thin-lens trace wrote (tests/data/thin-lens/thin-lens-cases.txt) a small photo
// whose Exif gives the case's focal length and distance from the sensor plane, whose camera
// (tests/data/thin-lens/trace-cameras.txt) has the case's sensor width, and whose width keeps
// the case's scale: a bar of the traced image length, in whole pixels, at the centre and one at
// the side edge. The cameras are unknown to the lens database, so no distortion is corrected and
// the bars are drawn straight.
//
// Measured edge to edge with Enter, each bar gives the traced size in the calculator (the
// distance from the photo), and with the size typed first, the traced distance; the result line
// and the list's row show the calculator's number. A Canon's recorded focus range gives the
// distance the same way.

#include "EventLoopWaits.h"
#include "MeasureControls.h"
#include "MeasureView.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "ScratchDir.h"
#include "ShownWindow.h"
#include "TracedTable.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace quorvex;

namespace {

constexpr int kHeight = 120;
// Half a unit of the calculator's last decimal.
constexpr double kShown = 0.0005;

struct TCase {
    std::string name;
    double sensor = 0, imageWidth = 0, focal = 0, distance = 0, size = 0, pixels = 0;
};

std::vector<TCase> TracedCases() {
    std::vector<TCase> cases;
    for (auto& row : quorvex::testing::ReadTracedTable(std::string(QUORVEX_TEST_DATA) +
                                                       "/thin-lens/thin-lens-cases.txt")) {
        TCase c{row.name};
        row.rest >> c.sensor >> c.imageWidth >> c.focal >> c.distance >> c.size >> c.pixels;
        cases.push_back(c);
    }
    return cases;
}

// The trace camera of each sensor width, as Exif names it.
const std::map<double, const char*> kCameras{
    {36, "Camera 36"},    {35.9, "Camera 359"}, {23.6, "Camera 236"}, {22.7, "Camera 227"},
    {22.3, "Camera 223"}, {13.2, "Camera 132"}, {7.6, "Camera 76"},   {5, "Camera 5"}};

// The photo's width: the first from 300 pixels at which the case's image is a whole number of
// pixels so nearly that the rest changes neither the size nor the distance by a tenth of the
// calculator's last decimal.
struct TScaled {
    int width = 0, bar = 0;
};
TScaled Scaled(const TCase& c) {
    for (int width = 300; width <= 4000; ++width) {
        const double exact = c.pixels * width / c.imageWidth;
        const double rest = std::abs(exact - std::round(exact)) / exact;
        if (rest * std::max(c.size, c.distance) < kShown / 10)
            return {width, static_cast<int>(std::round(exact))};
    }
    return {};
}

struct KnownGeometryWindow : ::testing::Test {
    void SetUp() override {
        OpenUserSettings()->clear();
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [] { return std::filesystem::path(QUORVEX_TRACE_CATALOGUE); };
        form = std::make_unique<TForm1>(services);
        form->show();
    }
    void TearDown() override { EXPECT_TRUE(desktop->errors.isEmpty()); }
    static void Settle() { test::Settle(); }
    // A white photo `width` wide with two black bars `bar` pixels long: one centred, one ending
    // at the right edge; its Exif as `tags` says.
    QString MakePhoto(const std::string& name, int width, int bar, const QStringList& tags) {
        QImage image(width, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(CentreBar(width, bar).toRect(), Qt::black);
        painter.fillRect(EdgeBar(width, bar).toRect(), Qt::black);
        painter.end();
        const QString path = QString::fromStdString((scratch / name).string());
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        QStringList arguments;
        for (const QString& tag : tags)
            arguments << "-M" << tag;
        arguments << path;
        EXPECT_EQ(QProcess::execute(QStringLiteral(QUORVEX_EXIV2), arguments), 0);
        return path;
    }
    // The bars' pixels: a bar from x to x + bar covers the pixels x .. x + bar - 1.
    static QRectF CentreBar(int width, int bar) {
        return {static_cast<double>((width - bar) / 2), 40, static_cast<double>(bar), 4};
    }
    static QRectF EdgeBar(int width, int bar) {
        return {static_cast<double>(width - bar), 80, static_cast<double>(bar), 4};
    }
    void Open(const QString& path) {
        window = test::OpenAndWait(form->Photos(), path);
        ASSERT_NE(window, nullptr);
    }
    QLineEdit* Edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    void TypeInCalculator(const char* name, const QString& text) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }
    // A new line across the bar, drawn with the mouse, its ends then put exactly on the bar's
    // first pixel's outer edge and its last's.
    void Across(const QRectF& bar) {
        const double y = bar.center().y();
        const QPointF from(bar.left(), y), to(bar.right(), y);
        QWidget* viewport = window->View()->viewport();
        const auto at = [this](QPointF p) { return window->View()->ViewportPointOf(p).toPoint(); };
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(viewport, at(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
        window->View()->SetLine(from, to);
        Settle();
    }
    void Enter() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        QTest::keyClick(window->View(), Qt::Key_Return);
        Settle();
    }
    QString Result() { return window->findChild<QLabel*>("PhotoResult")->text(); }
    // The result in the list's last row.
    QString LastRow() {
        auto* table = window->findChild<QTableWidget*>("MeasurementTable");
        const int row = table->rowCount() - 1;
        return row < 0 || !table->item(row, 2) ? QString() : table->item(row, 2)->text();
    }
    // The first number in `text` ("size (distance known): 1.044 m (...)"), NaN when none.
    static double FirstNumber(const QString& text) {
        static const QRegularExpression number(QStringLiteral("([0-9]+[.,][0-9]+) m"));
        const QRegularExpressionMatch match = number.match(text);
        return match.hasMatch() ? match.captured(1).replace(',', '.').toDouble() : std::nan("");
    }

    // Enter on the line across `bar`: the calculator's `field` shows `truth`, and the result line
    // (with `prefix`) and the list's new row show the calculator's number.
    void MeasureAndCheck(const QRectF& bar, TMeasureMode mode, const char* field, double truth) {
        Across(bar);
        EXPECT_EQ(window->Controls()->Mode(), mode);
        const QString line = Result();
        Enter();
        const QString shown = Edit(field)->text();
        EXPECT_NEAR(shown.toDouble(), truth, kShown) << field << " " << shown.toStdString();
        const char* prefix =
            mode == TMeasureMode::Size ? "size (distance known): " : "distance (size known): ";
        EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
        EXPECT_NEAR(FirstNumber(line), shown.toDouble(), kShown)
            << "result line " << line.toStdString() << ", calculator " << shown.toStdString();
        EXPECT_NEAR(FirstNumber(LastRow()), shown.toDouble(), kShown)
            << "list " << LastRow().toStdString() << ", calculator " << shown.toStdString();
        EXPECT_FALSE(Result().contains("lens distortion corrected")) << Result().toStdString();
    }
    // Both bars, in size mode with the photo's distance, then in distance mode with the true
    // size typed before each line, as a user measures a second object.
    void MeasureBars(int width, int bar, double size, double distance) {
        for (const QRectF& at : {CentreBar(width, bar), EdgeBar(width, bar)}) {
            SCOPED_TRACE(at.top() == 40 ? "centre bar" : "edge bar");
            MeasureAndCheck(at, TMeasureMode::Size, "E_Objektgr_m", size);
        }
        for (const QRectF& at : {CentreBar(width, bar), EdgeBar(width, bar)}) {
            SCOPED_TRACE(at.top() == 40 ? "centre bar, size typed" : "edge bar, size typed");
            TypeInCalculator("E_Objektgr_m", QString::number(size, 'g', 10));
            MeasureAndCheck(at, TMeasureMode::Distance, "E_Objektentf_m", distance);
        }
    }

    quorvex::testing::ScratchDir scratch;
    std::shared_ptr<quorvex::testing::RecordingDesktop> desktop =
        std::make_shared<quorvex::testing::RecordingDesktop>();
    std::unique_ptr<TForm1> form;
    TPhotoWindow* window = nullptr;
};

// A rational Exif writes for `value`, in thousandths.
QString Rational(double value) {
    return QStringLiteral("%1/1000").arg(std::llround(value * 1000));
}

TEST_F(KnownGeometryWindow, TracedCasesGiveTheTrueSizeAndDistance) {
    const std::vector<TCase> cases = TracedCases();
    ASSERT_GE(cases.size(), 20u);
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kCameras.count(c.sensor)) << "no trace camera of " << c.sensor << " mm";
        const TScaled scaled = Scaled(c);
        ASSERT_GT(scaled.width, 0);
        Open(MakePhoto("case" + std::to_string(index++) + ".jpg", scaled.width, scaled.bar,
                       {"set Exif.Image.Make Trace",
                        QStringLiteral("set Exif.Image.Model %1").arg(kCameras.at(c.sensor)),
                        "set Exif.Photo.FocalLength " + Rational(c.focal),
                        "set Exif.Photo.SubjectDistance " + Rational(c.distance)}));
        ASSERT_NEAR(Edit("E_Objektentf_m")->text().toDouble(), c.distance, kShown);
        MeasureBars(scaled.width, scaled.bar, c.size, c.distance);
    }
}

// A Canon records no subject distance but the near and far ends of its focus: 1.5 to 2.5 m,
// whose middle is the traced case of a full-frame 50 mm lens at 2 m.
TEST_F(KnownGeometryWindow, CanonFocusRangeGivesTheTrueSizeAndDistance) {
    const std::vector<TCase> cases = TracedCases();
    const auto it = std::find_if(cases.begin(), cases.end(), [](const TCase& c) {
        return c.sensor == 36 && c.focal == 50 && c.distance == 2;
    });
    ASSERT_NE(it, cases.end());
    const TScaled scaled = Scaled(*it);
    ASSERT_GT(scaled.width, 0);
    Open(MakePhoto("canon.jpg", scaled.width, scaled.bar,
                   {"set Exif.Image.Make Canon", "set Exif.Image.Model Canon EOS 5D Mark II",
                    "set Exif.Photo.FocalLength 50/1", "set Exif.Photo.SubjectDistance 0/1",
                    "set Exif.CanonFi.FocusDistanceUpper 250",
                    "set Exif.CanonFi.FocusDistanceLower 150"}));
    ASSERT_EQ(Edit("E_Objektentf_m")->text(), "2.000");
    MeasureBars(scaled.width, scaled.bar, it->size, it->distance);
}

} // namespace

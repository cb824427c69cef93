// Measuring in the photo window against the real calculator window, with real key and mouse
// events: the result line follows the line, the mode and the calculator's fields before Enter;
// a new line takes its mode from what the user typed; Enter computes in that mode or says what
// is missing; and the formula's error offers exact geometry, one click away.
//
// The photo (canon-range.jpg, 24 pixels wide) fills a full-frame camera, 50 mm and 3 m. Through
// the traced thin lens (tests/data/thin-lens/trace.py) 11, 12, 13 and 14 pixels at 3 m are
// 0.956715, 1.043690, 1.130664 and 1.217638 m, 14 pixels at 6 m 2.477822 m; 1.062 m in 5, 6
// and 7 pixels stand at 7.180353, 6.000424 and 5.157637 m. The camera's recorded focus range,
// 2.5 to 3.5 m, makes 12 pixels 0.863625 to 1.223735 m.

#include "EventLoopWaits.h"
#include "GeometryChoice.h"
#include "MeasureControls.h"
#include "MeasureView.h"
#include "MeasurementList.h"
#include "NumberText.h"
#include "PhotoOpener.h"
#include "PhotoSession.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvex;

namespace {

class TQuietDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString&) override {}
    void ShowError(const QString& text) override { errors << text; }
    bool OpenUrl(const QUrl&) override { return true; }
    QStringList errors;
};

struct PhotoMeasuring : ::testing::Test {
    void SetUp() override {
        OpenUserSettings()->clear();
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
        form = std::make_unique<TForm1>(services);
        form->show();
        window = test::OpenAndWait(form->Photos(),
                                   QStringLiteral(QUORVEX_PHOTO_DATA "/canon-range.jpg"));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(desktop->errors.isEmpty()); }
    static void Settle() { test::Settle(); }
    QLineEdit* Edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    // As after a click into the calculator: its window is active, so Enter is its own.
    void TypeInCalculator(const char* name, const char* text) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }
    // A new line, drawn with the mouse from one point of the photo to another.
    void Draw(QPointF from, QPointF to) {
        QWidget* viewport = window->View()->viewport();
        const auto at = [this](QPointF p) { return window->View()->ViewportPointOf(p).toPoint(); };
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(viewport, at(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
        Line(from, to);
    }
    // The line there is, its ends put exactly.
    void Line(QPointF from, QPointF to) {
        window->View()->SetLine(from, to);
        Settle();
    }
    void Enter() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        QTest::keyClick(window->View(), Qt::Key_Return);
        Settle();
    }
    void Click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        Settle();
    }
    void Open(const char* name) {
        form->OpenPhoto(QStringLiteral(QUORVEX_PHOTO_DATA "/") + name);
        ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
        Settle();
    }
    QString Result() { return window->findChild<QLabel*>("PhotoResult")->text(); }
    TMeasureMode Mode() { return window->Controls()->Mode(); }
    bool ExactOffered() { return window->findChild<QPushButton*>("SwitchToExact")->isVisible(); }

    std::shared_ptr<TQuietDesktop> desktop = std::make_shared<TQuietDesktop>();
    std::unique_ptr<TForm1> form;
    TPhotoWindow* window = nullptr;
};

TEST_F(PhotoMeasuring, ResultLineFollowsTheLineTheModeAndTheFields) {
    EXPECT_EQ(Edit("E_Objektentf_m")->text(), "3.000");
    Draw({6, 8}, {18, 8});
    EXPECT_EQ(Mode(), TMeasureMode::Size) << "the distance is known, no size typed";
    const QString twelve = Result();
    EXPECT_TRUE(twelve.startsWith("size (distance known): 1.044 m (")) << twelve.toStdString();
    EXPECT_EQ(Edit("E_Objektgr_Pix")->text(), "0") << "nothing written before Enter";

    Line({6, 8}, {20, 8}); // one end moved
    EXPECT_TRUE(Result().startsWith("size (distance known): 1.218 m")) << Result().toStdString();
    TypeInCalculator("E_Objektentf_m", "6");
    EXPECT_TRUE(Result().startsWith("size (distance known): 2.478 m")) << Result().toStdString();

    Click("MeasureDistanceMode");
    EXPECT_EQ(Result(), "distance (size known): type the object size (m) in the calculator "
                        "first, or measure the size (distance known)");
    Enter();
    EXPECT_EQ(Edit("E_Objektgr_Pix")->text(), "0") << "Enter without the size writes nothing";
}

// A reference of known size gives the distance; the next line measures another object at that
// distance; the door of the story gets its width, not a new distance.
TEST_F(PhotoMeasuring, TypedSizeGivesOneDistanceThenLinesMeasureSizes) {
    TypeInCalculator("E_Objektgr_m", "1.062");
    Draw({6, 8}, {18, 8});
    EXPECT_EQ(Mode(), TMeasureMode::Distance);
    Enter();
    const QString distance = Edit("E_Objektentf_m")->text();
    EXPECT_EQ(Edit("E_Objektgr_Pix")->text(), "12");
    EXPECT_EQ(Edit("E_Objektgr_m")->text(), "1.062");

    Line({6, 8}, {19, 8}); // the same object, an end moved: still its distance
    EXPECT_EQ(Mode(), TMeasureMode::Distance);
    Draw({2, 4}, {8, 4});
    EXPECT_EQ(Mode(), TMeasureMode::Size);
    Enter();
    EXPECT_EQ(Edit("E_Objektgr_Pix")->text(), "6");
    EXPECT_EQ(Edit("E_Objektentf_m")->text(), distance) << "the distance stays";
    EXPECT_NE(Edit("E_Objektgr_m")->text(), "1.062");
}

// A photo is measured in exact geometry: the calculator, the result line and the list show one
// number. Unticked, the formula computes for the rest of the run, at once: the calculator, the
// result line and the list again agree, and the line says how far off exact geometry it is,
// which one click brings back, again at once.
TEST_F(PhotoMeasuring, OnePhotoOneNumberInTheChosenGeometry) {
    QAction* exact = form->Photos().Geometry().Action();
    EXPECT_TRUE(exact->isChecked()) << "a photo is measured in exact geometry";
    Draw({6, 8}, {18, 8});
    EXPECT_EQ(Result(), "size (distance known): 1.044 m (0.957\u20131.131 m for \u00B11 px; "
                        "0.864\u20131.224 m if the object stands anywhere in the recorded focus "
                        "range 2.50\u20133.50 m)");
    Enter();
    EXPECT_EQ(Edit("E_Objektgr_m")->text(), "1.044");
    TMeasurementList& list = *window->Measurements();
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_NEAR(list.Entries()[0].result.value, 1.043690, 1e-6);

    exact->trigger(); // unticked in the menu
    Settle();
    EXPECT_EQ(Edit("E_Objektgr_m")->text(), "1.214") << "recomputed at once, in the formula";
    EXPECT_TRUE(Result().startsWith("size (distance known): 1.214 m (")) << Result().toStdString();
    EXPECT_TRUE(Result().contains("\nExact geometry gives 1.044 m: the calculator's formula is "
                                  "16 % off at 50 mm equivalent"))
        << Result().toStdString();
    Enter();
    ASSERT_EQ(list.Entries().size(), 2u) << "a further Enter, a further row";
    EXPECT_EQ(FormatFixed(list.Entries()[1].result.value, 8, 3), "1.214");

    ASSERT_TRUE(ExactOffered());
    Click("SwitchToExact");
    EXPECT_FALSE(ExactOffered());
    EXPECT_TRUE(exact->isChecked());
    EXPECT_EQ(Edit("E_Objektgr_m")->text(), "1.044") << "recomputed at once, exactly";
    EXPECT_FALSE(Result().contains("formula")) << Result().toStdString();
}

// The choice for photos, and the run's own choice once made: a second photo leaves the
// formula the user went back to, and with the photos' choice unticked (remembered) a photo is
// measured in the formula from the start.
TEST_F(PhotoMeasuring, ExactGeometryForPhotosIsTheRunsFirstChoiceOnly) {
    TGeometryChoice& geometry = form->Photos().Geometry();
    geometry.Action()->trigger();
    ASSERT_FALSE(geometry.Action()->isChecked());
    form->OpenPhoto(QStringLiteral(QUORVEX_PHOTO_DATA "/canon-range.jpg"));
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    Settle();
    EXPECT_FALSE(geometry.Action()->isChecked()) << "the second photo of the run";

    ASSERT_TRUE(geometry.PhotosAction()->isChecked()) << "on by default";
    geometry.PhotosAction()->trigger();
    form.reset();
    TWindowServices services;
    services.desktop = desktop;
    services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
    form = std::make_unique<TForm1>(services);
    form->show();
    EXPECT_FALSE(form->Photos().Geometry().PhotosAction()->isChecked()) << "remembered";
    form->OpenPhoto(QStringLiteral(QUORVEX_PHOTO_DATA "/canon-range.jpg"));
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    Settle();
    EXPECT_FALSE(form->Photos().Geometry().Action()->isChecked());
    window = form->Photos().Window();
    Line({6, 8}, {18, 8});
    EXPECT_TRUE(Result().startsWith("size (distance known): 1.214 m (")) << Result().toStdString();
}

// Each Enter is a row of the list; a row picked shows its line and mode to adjust, Enter then
// replaces that row; Delete removes it; Ctrl+Z takes back one change after another.
TEST_F(PhotoMeasuring, MeasurementListKeepsEditsAndUndoesThem) {
    Draw({6, 8}, {18, 8});
    Enter();
    TypeInCalculator("E_Objektgr_m", "1.062");
    Draw({2, 4}, {8, 4});
    Enter(); // the typed size: a distance
    TMeasurementList& list = *window->Measurements();
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[1].mode, TMeasureMode::Distance);
    QApplication::clipboard()->clear();
    Click("MeasurementCopyCsv");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "length_px,computes,result_m,low_m,high_m,spread,spread_low_m,spread_high_m,"
              "spread_near_m,spread_far_m\n"
              "12.0,size,1.043690,0.956715,1.130664,recorded range,0.863625,1.223735,2.500000,"
              "3.500000\n"
              "6.0,distance,6.000424,5.157637,7.180353,,,,,\n");
    Click("MeasurementCopy");
    EXPECT_EQ(QApplication::clipboard()->text().split('\n').value(1).toStdString(),
              "12.0\tsize (distance known)\t1.044\t0.957\t1.131");

    auto* table = window->findChild<QTableWidget*>("MeasurementTable");
    const QRect first = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    Settle();
    EXPECT_EQ(*window->View()->Line(), QLineF(6, 8, 18, 8));
    EXPECT_EQ(Mode(), TMeasureMode::Size);
    Line({6, 8}, {20, 8});
    Enter();
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[0].line, QLineF(6, 8, 20, 8));

    Click("MeasurementDelete");
    ASSERT_EQ(list.Entries().size(), 1u);
    QTest::keyClick(window->View(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(list.Entries().size(), 2u) << "the deleted row is back";
    QTest::keyClick(window->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list.Entries()[0].line, QLineF(6, 8, 18, 8)) << "the adjustment taken back";
    EXPECT_EQ(*window->View()->Line(), QLineF(6, 8, 18, 8));
    QTest::keyClick(window->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list.Entries().size(), 1u) << "the second line taken back";
}

// After Enter the row stays highlighted, but changing the mode or an end and pressing Enter
// measures anew: a second row. Only "Update row" replaces the highlighted one.
TEST_F(PhotoMeasuring, EnterAddsARowAndOnlyUpdateRowReplacesOne) {
    TMeasurementList& list = *window->Measurements();
    Draw({6, 8}, {18, 8});
    Enter();
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Log()->Selected(), 0);
    TypeInCalculator("E_Objektgr_m", "1.062");
    Click("MeasureDistanceMode");
    Enter();
    ASSERT_EQ(list.Entries().size(), 2u) << "the mode changed: a new row";
    EXPECT_EQ(list.Entries()[0].mode, TMeasureMode::Size);
    EXPECT_EQ(list.Entries()[1].mode, TMeasureMode::Distance);

    Line({6, 8}, {20, 8});
    Click("MeasureSizeMode");
    Click("MeasurementUpdate");
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[1].line, QLineF(6, 8, 20, 8));
    EXPECT_EQ(list.Entries()[1].mode, TMeasureMode::Size);
    EXPECT_EQ(list.Entries()[0].line, QLineF(6, 8, 18, 8)) << "the other row untouched";
}

// Each photo keeps its own list for the run: another photo shows its own (none), and opening
// the first again brings its rows back.
TEST_F(PhotoMeasuring, EachPhotoKeepsItsMeasurementsAcrossOtherPhotos) {
    Draw({6, 8}, {18, 8});
    Enter();
    Draw({2, 4}, {8, 4});
    Enter();
    ASSERT_EQ(window->Measurements()->Entries().size(), 2u);
    // Both lines are drawn in the photo, not only the one being measured.
    EXPECT_EQ(window->View()->MeasuredLines(),
              (std::vector{QLineF(6, 8, 18, 8), QLineF(2, 4, 8, 4)}));
    const QImage shown = window->View()->viewport()->grab().toImage();
    const auto at = [&](QPointF p) { return window->View()->ViewportPointOf(p).toPoint(); };
    EXPECT_NE(shown.pixel(at({12, 8})), shown.pixel(at({12, 12})))
        << "the first line, drawn over the grey photo";
    Open("sony-subject.jpg");
    EXPECT_TRUE(window->Measurements()->Entries().empty());
    EXPECT_TRUE(window->View()->MeasuredLines().empty());
    Draw({1, 1}, {5, 1});
    Enter();
    Open("canon-range.jpg");
    ASSERT_EQ(window->Measurements()->Entries().size(), 2u);
    EXPECT_EQ(window->Measurements()->Entries()[1].line, QLineF(2, 4, 8, 4));
    Open("sony-subject.jpg");
    ASSERT_EQ(window->Measurements()->Entries().size(), 1u);
    EXPECT_EQ(window->Measurements()->Entries()[0].line, QLineF(1, 1, 5, 1));
}

// A photo's fill runs the fields' rules one after the other (the camera's pick, the image width,
// the focal length, the distance), and so does a camera picked in the list; each field's text
// changes at most once for all of them, as a screen reader hears it.
TEST_F(PhotoMeasuring, FillsAndCameraPicksChangeEachFieldOnce) {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const auto spyOnFields = [&] {
        spies.clear();
        for (TFeld feld : kAlleFelder)
            spies.push_back(
                std::make_unique<QSignalSpy>(Edit(FieldName(feld)), &QLineEdit::textChanged));
    };
    const auto expectOnceEach = [&](const char* what) {
        int changed = 0;
        for (TFeld feld : kAlleFelder) {
            const QSignalSpy& spy = *spies[static_cast<std::size_t>(feld)];
            EXPECT_LE(spy.count(), 1) << what << ": " << FieldName(feld);
            changed += static_cast<int>(spy.count());
        }
        EXPECT_GT(changed, 0) << what;
    };
    // A catalogue camera, one the catalogue lacks, and back to the first photo's.
    for (const char* photo : {"nikon-lens-data.jpg", "casio-distance.jpg", "canon-range.jpg"}) {
        spyOnFields();
        Open(photo);
        expectOnceEach(photo);
    }
    auto* cameras = form->findChild<QComboBox*>("CB_Kamera");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
    cameras->setFocus();
    spyOnFields();
    QTest::keyClick(cameras, cameras->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    expectOnceEach("camera picked");
}

// A camera the catalogue lacks gets a row of the frame the photo records: cropped-wide.jpg,
// 200 pixels cut from its camera's 240, is said to be no longer that frame; casio-distance.jpg,
// whose camera is derived too, uncropped, is not.
TEST_F(PhotoMeasuring, ACroppedPhotoOfADerivedCameraIsSaidToBeCropped) {
    const auto panel = [this] {
        return window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText().toStdString();
    };
    Open("cropped-wide.jpg");
    EXPECT_NE(panel().find("The photo's long side, 200 pixels, is not the camera's image width of "
                           "240 pixels: the photo may be cropped, resized or stitched."),
              std::string::npos)
        << panel();
    Open("casio-distance.jpg");
    EXPECT_EQ(panel().find("cropped"), std::string::npos) << panel();
}

// The stages a photo passes through: a camera of the catalogue is filled at once; one the
// catalogue lacks waits for the lens database's crop factor first, then is filled once.
TEST_F(PhotoMeasuring, OnlyACameraTheCatalogueLacksWaitsForTheCropFactor) {
    for (const auto& [name, stages] :
         {std::pair{"nikon-lens-data.jpg",
                    std::vector{TPhotoStage::Read, TPhotoStage::Filled, TPhotoStage::Shown}},
          {"casio-distance.jpg",
           std::vector{TPhotoStage::Read, TPhotoStage::WaitingForCrop, TPhotoStage::Read,
                       TPhotoStage::Filled, TPhotoStage::Shown}}}) {
        SCOPED_TRACE(name);
        form->OpenPhoto(QStringLiteral(QUORVEX_PHOTO_DATA "/") + name);
        TPhotoSession* session = form->Photos().ReadingSession();
        ASSERT_NE(session, nullptr);
        std::vector<TPhotoStage> seen;
        QObject::connect(session, &TPhotoSession::StageChanged,
                         [&](TPhotoStage stage) { seen.push_back(stage); });
        ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
        EXPECT_EQ(seen, stages);
        EXPECT_EQ(form->Photos().Shown(), session);
    }
}

// A photo that records no focal length and names a camera the catalogue cannot settle leaves
// the previous photo's values in the calculator: the panel names them as not this photo's and
// the result line asks for them instead of computing with them, until they are typed or kept.
// A photo without any metadata keeps no distance either.
TEST_F(PhotoMeasuring, NothingOfThePreviousPhotoCountsAsThisPhotos) {
    Open("nikon-lens-data.jpg");
    const QString focal = Edit("E_Brennweite_real")->text();
    ASSERT_EQ(focal, "85.00");
    Open("phone-no-focal.jpg");
    EXPECT_EQ(Edit("E_Brennweite_real")->text(), focal) << "the calculator itself keeps it";
    EXPECT_EQ(Edit("E_Objektentf_m")->text(), "0.000") << "no distance recorded: none kept";
    const QString panel = window->findChild<QPlainTextEdit*>("PhotoPanel")->toPlainText();
    EXPECT_TRUE(panel.contains("Not from this photo: ")) << panel.toStdString();
    EXPECT_TRUE(panel.contains("the focal length 85.00 mm")) << panel.toStdString();

    TypeInCalculator("E_Objektentf_m", "3");
    Draw({6, 8}, {18, 8});
    EXPECT_TRUE(Result().startsWith("Not from this photo: ")) << Result().toStdString();
    Enter();
    EXPECT_TRUE(window->Measurements()->Entries().empty()) << "nothing computed";
    EXPECT_NE(Edit("E_Objektgr_Pix")->text(), "12");

    TypeInCalculator("E_Brennweite_real", "4.2");
    ASSERT_TRUE(window->findChild<QPushButton*>("KeepValues")->isVisible() ==
                Result().startsWith("Not from this photo: "))
        << "the offer to keep shows exactly while values are asked for";
    if (window->findChild<QPushButton*>("KeepValues")->isVisible())
        Click("KeepValues"); // the camera's sensor width, which the catalogue cannot settle
    EXPECT_TRUE(Result().startsWith("size (distance known): ")) << Result().toStdString();
    EXPECT_FALSE(window->findChild<QPlainTextEdit*>("PhotoPanel")
                     ->toPlainText()
                     .contains("Not from this photo"));
    Enter();
    EXPECT_EQ(window->Measurements()->Entries().size(), 1u);

    Open("no-metadata.jpg");
    EXPECT_EQ(Edit("E_Objektentf_m")->text(), "0.000") << "the distance typed for the phone goes";
    Draw({6, 8}, {18, 8});
    EXPECT_TRUE(Result().contains("the sensor width")) << Result().toStdString();
    EXPECT_TRUE(Result().contains("and the focal length ")) << Result().toStdString();
}

// Where the object may stand, beside the one-pixel range. sony-subject.jpg: a full-frame
// 35.8 × 23.9 mm camera (24 × 16 pixels), 35 mm at f/8, 2.5 m recorded: through the traced thin
// lens (tests/data/thin-lens/trace.py) its sharp zone for a circle of 0.028686 mm is 1.729192 to
// 4.558392 m, and 12 pixels are 1.242514 m at 2.5 m, 0.848181 m and 2.295352 m at its ends. A
// typed distance has the user's accuracy.
TEST_F(PhotoMeasuring, SizeCarriesTheSharpZoneOrTheTypedDistancesAccuracy) {
    form->OpenPhoto(QStringLiteral(QUORVEX_PHOTO_DATA "/sony-subject.jpg"));
    ASSERT_TRUE(test::WaitForPhoto(form->Photos()));
    Settle();
    window = form->Photos().Window();
    ASSERT_EQ(Edit("E_Objektentf_m")->text(), "2.500");
    Draw({6, 8}, {18, 8});
    EXPECT_EQ(Result(), "size (distance known): 1.243 m (1.139\u20131.346 m for \u00B11 px; "
                        "0.848\u20132.295 m if the object stands anywhere in the sharp zone "
                        "1.73\u20134.56 m)");
    Enter();
    TMeasurementList& list = *window->Measurements();
    ASSERT_EQ(list.Entries().size(), 1u);
    ASSERT_TRUE(list.Entries()[0].spread && list.Entries()[0].spread->largest);
    EXPECT_NEAR(*list.Entries()[0].spread->smallest, 0.848181, 1e-6);
    EXPECT_NEAR(*list.Entries()[0].spread->largest, 2.295352, 1e-6);
    EXPECT_NEAR(*list.Entries()[0].spread->distances.farMetres, 4.558392, 1e-6);

    TypeInCalculator("E_Objektentf_m", "2.4");
    Line({6, 8}, {18, 8});
    EXPECT_TRUE(Result().endsWith("; the typed distance's accuracy is yours)"))
        << Result().toStdString();
}

} // namespace

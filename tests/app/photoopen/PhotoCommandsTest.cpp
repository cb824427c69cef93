// The calculator window's ways to a photo, with real key and mouse events: Ctrl+O asks for a
// file, Ctrl+M brings the photo window back (or asks for a photo while there is none), the
// background's context menu offers both and the choice of exact geometry, and a photo dropped on an
// edit is opened instead of its path being typed into the field; a photo whose name is not
// UTF-8 opens by every way that brings its bytes.

#include "PhotoCommands.h"
#include "EventLoopWaits.h"
#include "FileNameText.h"
#include "GeometryChoice.h"
#include "MeasureView.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "ScratchDir.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

using namespace quorvex;

namespace {

// Drives the calculator window TForm1 with the events a user would cause, then checks which photo
// is open, which fields changed and which window is active. The fixture replaces the file dialog
// with a callback that counts its calls and returns a preset answer, and the desktop with an
// object that collects messages, so these do not stop a test with a box. Opening a photo ends
// later than the call that starts it, so results are read after Settle or WaitForPhoto. The last
// test uses a derived form that throws at chosen points of the opening.
class TRecordingDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    bool OpenUrl(const QUrl&) override { return true; }
    QStringList messages, errors;
};

// This photo is 24 pixels wide. The image width field changing from 3072 to 24 is how the tests
// recognise that it was opened.
const QString kPhoto = QStringLiteral(QUORVEX_PHOTO_DATA "/canon-range.jpg");

struct PhotoCommands : ::testing::Test {
    void SetUp() override {
        OpenUserSettings()->clear();
        MakeForm();
    }
    void MakeForm() {
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
        services.choosePhoto = [this](QWidget*) {
            ++asked;
            return answer;
        };
        form = std::make_unique<TForm1>(services);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
    }
    // Opens the background's context menu, runs `inMenu` on it from inside its event loop,
    // then closes it unless `inMenu` triggered an item.
    void WithMenu(const std::function<void(QMenu&)>& inMenu) {
        const test::WhenShown inside(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [&](QWidget& shown) {
                auto& menu = static_cast<QMenu&>(shown);
                inMenu(menu);
                if (menu.isVisible())
                    menu.close();
            });
        auto* label = form->findChild<QLabel*>("Label1");
        QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                                label->mapToGlobal(label->rect().center()));
        QApplication::sendEvent(label, &event);
        Settle();
        EXPECT_TRUE(inside.Acted()) << "the menu came up";
    }
    void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(test::WaitForPhoto(form->Photos()));
        QApplication::processEvents();
    }
    QLineEdit* Edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    static QAction* ExactItem(QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->objectName() == "ExactGeometry")
                return action;
        ADD_FAILURE() << "the menu has no Exact geometry item";
        return menu.addAction("missing");
    }
    // The photo window after a photo was opened from the command line.
    TPhotoWindow* OpenedWindow() {
        form->OpenPhoto(kPhoto);
        Settle();
        return form->Photos().Window();
    }
    // A photo file dropped on `target` with the events a drag brings.
    static void DropPhoto(QWidget* target, const QString& path) {
        DropPhoto(target, QUrl::fromLocalFile(path));
    }
    static void DropPhoto(QWidget* target, const QUrl& url) {
        QMimeData data;
        data.setUrls({url});
        data.setText(url.toString());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        ASSERT_TRUE(drop.isAccepted());
    }

    // The form holds the same object through its services, so a test can read here what the form
    // reported.
    std::shared_ptr<TRecordingDesktop> desktop = std::make_shared<TRecordingDesktop>();
    std::unique_ptr<TForm1> form;
    QString answer;
    int asked = 0;
};

TEST_F(PhotoCommands, CtrlOAsksForAPhotoAndOpensIt) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "3072") << "a cancelled dialog changes nothing";
    EXPECT_EQ(form->Photos().Window(), nullptr);

    answer = kPhoto;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "24");
    ASSERT_NE(form->Photos().Window(), nullptr);
    EXPECT_TRUE(form->Photos().Window()->isVisible());
    EXPECT_EQ(form->Photos().Window()->windowTitle(), "canon-range.jpg");
    EXPECT_TRUE(desktop->errors.isEmpty());
}

TEST_F(PhotoCommands, CtrlMBringsThePhotoWindowBack) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 1) << "without a photo, Ctrl+M asks for one";

    TPhotoWindow* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    Settle();
    ASSERT_FALSE(window->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(asked, 1);
}

TEST_F(PhotoCommands, BackgroundMenuOffersBothCommandsAndTheGeometry) {
    QStringList texts;
    bool measureEnabled = true;
    std::vector<bool> checked;
    WithMenu([&](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) {
                texts << action->text();
                checked.push_back(action->isChecked());
            }
        measureEnabled = menu.actions().value(1) && menu.actions()[1]->isEnabled();
    });
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8(kOpenPhotoText),
                                  QString::fromUtf8(kMeasureInPhotoText), kExactGeometryText,
                                  kExactGeometryForPhotosText, "Help", "Keyboard shortcuts",
                                  "About Quorvex"}));
    EXPECT_FALSE(measureEnabled) << "nothing to measure before a photo is opened";
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, true, false, false, false}))
        << "the documented formula without a photo, exact geometry for photos";
}

// Clicking the item in the menu switches every relation of the calculator, and the choice
// outlives the window.
TEST_F(PhotoCommands, ExactGeometryFromTheMenuIsUsedAndRemembered) {
    const auto pixelsFor = [this](const char* size) {
        QLineEdit* distance = Edit("E_Objektentf_m");
        distance->setFocus();
        distance->selectAll();
        QTest::keyClicks(distance, "10");
        QTest::keyClick(distance, Qt::Key_Return);
        QLineEdit* real = Edit("E_Objektgr_m");
        real->setFocus();
        real->selectAll();
        QTest::keyClicks(real, size);
        QTest::keyClick(real, Qt::Key_Return);
        return Edit("E_Objektgr_Pix")->text();
    };
    const auto clickExact = [this] {
        WithMenu([](QMenu& menu) {
            QAction* exact = ExactItem(menu);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(exact).center());
        });
    };
    // The traced thin lens (tests/data/thin-lens/trace.py) makes a 1.8 m object at 10 m
    // 2485.9 pixels on this camera.
    EXPECT_EQ(pixelsFor("1.8"), "2444");
    clickExact();
    EXPECT_EQ(pixelsFor("1.8"), "2486");
    EXPECT_TRUE(OpenUserSettings()->value(kExactGeometryKey).toBool());

    form.reset();
    MakeForm();
    EXPECT_EQ(pixelsFor("1.8"), "2486") << "remembered by a new window";
    clickExact();
    EXPECT_EQ(pixelsFor("1.8"), "2444");
    EXPECT_FALSE(OpenUserSettings()->value(kExactGeometryKey).toBool());
}

TEST_F(PhotoCommands, PhotoDroppedOnAnEditIsOpenedNotTyped) {
    QLineEdit* size = Edit("E_Objektgr_m");
    const QString before = size->text();
    DropPhoto(size, kPhoto);
    Settle();
    EXPECT_EQ(size->text(), before);
    // The unchanged text would also hold if the drop had been ignored; the width of 24 shows that
    // the photo was opened.
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "24");
}

// Whichever way a photo comes in, the photo window is active with the focus in the photo, so
// that its keys (1 for 100 %) reach the photo and not the calculator's selected focal length.
TEST_F(PhotoCommands, EveryWayOfOpeningActivatesThePhotoWindow) {
    const struct {
        const char* way;
        std::function<void(PhotoCommands&)> open;
    } ways[] = {
        {"Ctrl+O",
         [](PhotoCommands&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
         }},
        {"drop on the calculator",
         [](PhotoCommands& t) { DropPhoto(t.Edit("E_Objektgr_m"), kPhoto); }},
        {"command line", [](PhotoCommands& t) { t.form->OpenPhoto(kPhoto); }},
        {"Ctrl+M after closing",
         [](PhotoCommands&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
         }},
    };
    answer = kPhoto;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        if (TPhotoWindow* open = form->Photos().Window())
            open->close();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kHangMs));
        Edit("E_Brennweite_real")->setFocus();
        way.open(*this);
        Settle();
        TPhotoWindow* window = form->Photos().Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        EXPECT_EQ(QApplication::focusWidget(), window->View());
        const QString focal = Edit("E_Brennweite_real")->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        EXPECT_EQ(Edit("E_Brennweite_real")->text(), focal);
    }
}

TEST_F(PhotoCommands, PhotoDroppedOnThePhotoWindowIsOpened) {
    TPhotoWindow* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    const QString other = QStringLiteral(QUORVEX_PHOTO_DATA "/nikon-lens-data.jpg");
    for (QWidget* target : {static_cast<QWidget*>(window->View()->viewport()),
                            static_cast<QWidget*>(window->findChild<QWidget*>("PhotoPanel"))}) {
        DropPhoto(target, other);
        Settle();
        EXPECT_EQ(window->windowTitle(), "nikon-lens-data.jpg");
        // The title is emptied so that the second target cannot pass on the title the first drop
        // has set.
        window->setWindowTitle({});
    }
}

// A Latin-1 name ("café" with its é as the one byte E9), as older cameras and archives leave
// them: the drop's address carries it percent-encoded, the command line and a dialog that
// gives addresses as FileNameText; each opens the photo, and the title shows U+FFFD for the
// byte.
TEST_F(PhotoCommands, PhotoNamedInLatin1OpensByEveryWay) {
    const quorvex::testing::ScratchDir folder;
    const std::string bytes = (folder.path() / "caf\xe9.jpg").string();
    std::filesystem::copy_file(kPhoto.toStdString(), bytes);
    const QString name = FileNameText(QByteArray::fromStdString(bytes));
    const struct {
        const char* way;
        std::function<void(PhotoCommands&)> open;
    } ways[] = {
        {"drop",
         [&](PhotoCommands& t) {
             DropPhoto(t.Edit("E_Objektgr_m"),
                       QUrl::fromEncoded("file://" +
                                         QByteArray::fromStdString(bytes).toPercentEncoding("/")));
         }},
        {"command line or hand-over", [&](PhotoCommands& t) { t.form->OpenPhoto(name); }},
        {"dialog",
         [&](PhotoCommands& t) {
             t.answer = name;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Edit("E_Bildbreite_Pix")->setText("3072");
        way.open(*this);
        Settle();
        EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join(u'\n').toStdString();
        desktop->errors.clear();
        EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "24");
        ASSERT_NE(form->Photos().Window(), nullptr);
        EXPECT_EQ(form->Photos().Window()->windowTitle(), QString::fromUtf8("caf\uFFFD.jpg"));
        form->Photos().Window()->setWindowTitle({});
    }
}

// A PNG whose header says 2147483647 × 1 pixels (made here: its signature, a header, a few
// zero rows, an end). The image width field shows eight digits and would say 2.1474836E9; the
// photo leaves it as it was and says that nothing could be filled in.
TEST_F(PhotoCommands, APhotoWiderThanTheWidthFieldLeavesIt) {
    const quorvex::testing::ScratchDir folder;
    const std::filesystem::path png = folder / "wide.png";
    {
        const auto crc32 = [](const QByteArray& bytes) { // PNG's CRC, bit by bit
            quint32 crc = 0xFFFFFFFF;
            for (const char byte : bytes) {
                crc ^= quint8(byte);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
            }
            return ~crc;
        };
        const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << quint32(data.size());
            out.writeRawData(type.constData(), int(type.size()));
            out.writeRawData(data.constData(), int(data.size()));
            out << crc32(type + data);
            return bytes;
        };
        QByteArray header;
        QDataStream(&header, QIODevice::WriteOnly)
            << quint32(2147483647) << quint32(1) << quint8(8) << quint8(0) << quint8(0) << quint8(0)
            << quint8(0);
        QFile file(QString::fromStdString(png.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
                   chunk("IDAT", qCompress(QByteArray(64, 0)).mid(4)) + chunk("IEND", {}));
    }
    ASSERT_EQ(Edit("E_Bildbreite_Pix")->text(), "3072");
    form->OpenPhoto(QString::fromStdString(png.string()));
    Settle();
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "3072");
    EXPECT_EQ(desktop->messages,
              QStringList{"The photo wide.png has no metadata: nothing could be filled in."});
}

TEST_F(PhotoCommands, ClosingTheCalculatorClosesThePhotoWindowButNotTheOtherWayRound) {
    TPhotoWindow* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    Settle();
    EXPECT_TRUE(form->isVisible()) << "closing the photo window leaves the calculator";

    // Opening again gives the same window object: closing it only hid it, and the pointer taken
    // earlier stays valid.
    ASSERT_EQ(OpenedWindow(), window);
    ASSERT_TRUE(window->isVisible());
    form->close();
    Settle();
    EXPECT_FALSE(window->isVisible());
    // The program ends when no window of it is left open.
    for (const QWidget* left : QApplication::topLevelWidgets())
        EXPECT_FALSE(left->isVisible()) << left->objectName().toStdString();
}

// A fault while matching the photo's camera (the matcher's out-of-range read once was one) or
// while picking it ends the opening with the error box, and no photo is taken as opened; a
// fault in the match comes before any field is written, so the calculator keeps every value.
class TFaultyForm final : public TForm1 {
  public:
    using TForm1::TForm1;
    // Stands for a fault in the match, thrown when the opening asks for the camera list. The test
    // looks for a piece of this text in the error shown, so the two must agree.
    TKameraListModel& Cameras() override {
        if (fault == "match")
            throw std::out_of_range("array::at: __n (which is 49) >= _Nm (which is 10)");
        return TForm1::Cameras();
    }
    void ChooseCamera(int index) override {
        if (fault == "pick")
            throw std::out_of_range("array::at: __n (which is 49) >= _Nm (which is 10)");
        TForm1::ChooseCamera(index);
    }
    // Empty lets both overrides pass through to TForm1; "match" or "pick" selects the one that
    // throws. While the base constructor runs, virtual calls go to TForm1's own methods, so this
    // member is not read before it exists.
    std::string fault;
};

TEST(PhotoOpenerGuard, FaultWhileMatchingOrPickingTheCameraEndsTheOpening) {
    auto desktop = std::make_shared<TRecordingDesktop>();
    TWindowServices services;
    services.desktop = desktop;
    services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
    TFaultyForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, test::kHangMs));
    const auto texts = [&] {
        QStringList texts;
        for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
            texts << edit->text();
        return texts;
    };
    const QStringList before = texts();
    const int index = form.findChild<QComboBox*>("CB_Kamera")->currentIndex();
    for (const char* fault : {"match", "pick"}) {
        SCOPED_TRACE(fault);
        form.fault = fault;
        desktop->errors.clear();
        form.OpenPhoto(kPhoto);
        ASSERT_TRUE(test::WaitForPhoto(form.Photos()));
        ASSERT_EQ(desktop->errors.size(), 1);
        EXPECT_TRUE(desktop->errors[0].contains("(which is 49)"))
            << desktop->errors[0].toStdString();
        EXPECT_EQ(form.findChild<QComboBox*>("CB_Kamera")->currentIndex(), index);
        EXPECT_FALSE(form.Photos().HasPhoto());
        if (form.fault == "match") {
            EXPECT_EQ(texts(), before);
        }
    }
    form.fault.clear();
    form.OpenPhoto(kPhoto);
    ASSERT_TRUE(test::WaitForPhoto(form.Photos()));
    EXPECT_EQ(form.findChild<QLineEdit*>("E_Bildbreite_Pix")->text(), "24");
    EXPECT_TRUE(form.Photos().HasPhoto());
}

} // namespace

// The calculator window's ways to a photo, with real key and mouse events: Ctrl+O asks for a
// file, Ctrl+M brings the photo window back (or asks for a photo while there is none), the
// background's context menu offers both, and a photo dropped on an edit is opened instead of
// its path being typed into the field.

#include "PhotoCommands.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvex;

namespace {

class TRecordingDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    bool OpenUrl(const QUrl&) override { return true; }
    QStringList messages, errors;
};

const QString kPhoto = QStringLiteral(QUORVEX_PHOTO_DATA "/canon-range.jpg");

struct PhotoCommands : ::testing::Test {
    void SetUp() override {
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(test::WaitForPhoto(form->Photos()));
        QApplication::processEvents();
    }
    QLineEdit* Edit(const char* name) { return form->findChild<QLineEdit*>(name); }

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

    form->OpenPhoto(kPhoto);
    Settle();
    TPhotoWindow* window = form->Photos().Window();
    ASSERT_NE(window, nullptr);
    window->close();
    Settle();
    ASSERT_FALSE(window->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(asked, 1);
}

TEST_F(PhotoCommands, BackgroundMenuOffersBothCommands) {
    QStringList texts;
    bool measureEnabled = true;
    // The menu runs its own event loop: read it, then close it, from inside that loop.
    QTimer::singleShot(100, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                texts << action->text();
            measureEnabled = menu->actions().value(1) && menu->actions()[1]->isEnabled();
            menu->close();
        }
    });
    auto* label = form->findChild<QLabel*>("Label1");
    QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &event);
    Settle();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8(kOpenPhotoText),
                                  QString::fromUtf8(kMeasureInPhotoText)}));
    EXPECT_FALSE(measureEnabled) << "nothing to measure before a photo is opened";
}

TEST_F(PhotoCommands, PhotoDroppedOnAnEditIsOpenedNotTyped) {
    QLineEdit* size = Edit("E_Objektgr_m");
    const QString before = size->text();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kPhoto)});
    data.setText(kPhoto);
    const QPoint at = size->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(size, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(size, &drop);
    Settle();
    EXPECT_EQ(size->text(), before);
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "24");
}

// A fault while matching the photo's camera (the matcher's out-of-range read once was one) or
// while picking it ends the opening with the error box, and no photo is taken as opened; a
// fault in the match comes before any field is written, so the calculator keeps every value.
class TFaultyForm final : public TForm1 {
  public:
    using TForm1::TForm1;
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
    std::string fault;
};

TEST(PhotoOpenerGuard, FaultWhileMatchingOrPickingTheCameraEndsTheOpening) {
    auto desktop = std::make_shared<TRecordingDesktop>();
    TWindowServices services;
    services.desktop = desktop;
    services.catalogue = [] { return std::filesystem::path(QUORVEX_PHOTO_CATALOGUE); };
    TFaultyForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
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

// The keyboard in both windows, with real key events: the photo window's focus walk (no control
// keeps the focus), the keys of its commands and their tooltips, the calculator's keys for the
// controls Tab skips and for its menu, and every bound key in the list of keyboard shortcuts.

#include "EventLoopWaits.h"
#include "GeometryChoice.h"
#include "KeyList.h"
#include "Keys.h"
#include "MeasureControls.h"
#include "MeasureView.h"
#include "MeasurementList.h"
#include "PhotoOpener.h"
#include "PhotoWindow.h"
#include "ShowPicture.h"
#include "ShownWindow.h"
#include "TestImages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorvex {
namespace {

using testing::ShownWindow;

// A photo window showing a picture, with two measurements in its list, the second chosen.
struct TMeasuredPhoto {
    TMeasuredPhoto() {
        window->resize(1000, 700);
        test::ShowPicture(*window, QStringLiteral("gradient.png"), {test::Gradient(400, 300), 0});
        TPixelSlip result;
        result.result = TPixelRuleResult::RealSize;
        result.value = 1.5;
        log.Add({QLineF(10, 10, 110, 10), TMeasureMode::Size, result});
        log.Add({QLineF(10, 20, 60, 20), TMeasureMode::Distance, result});
        log.Select(1);
        window->Measurements()->ShowLog(&log);
        window->show();
        window->activateWindow();
        shown = QTest::qWaitForWindowActive(window.get(), test::kHangMs);
    }
    TPhotoWindow* operator->() const { return window.get(); }
    TPhotoWindow& operator*() const { return *window; }

    TMeasurementLog log;
    std::unique_ptr<TPhotoWindow> window = std::make_unique<TPhotoWindow>();
    bool shown = false;
};

QTableWidget* TableOf(TPhotoWindow& window) {
    return window.findChild<QTableWidget*>(QStringLiteral("MeasurementTable"));
}

// Runs `inMenu` on the popup menu that the next event loop opens, then closes it.
void WhenMenuOpens(const std::function<void(QMenu*)>& inMenu) {
    QTimer::singleShot(0, [inMenu] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        inMenu(menu);
        if (menu)
            menu->close();
    });
}

TEST(PhotoWindowKeys, EveryTabKeyLeavesTheListOfMeasurements) {
    const TMeasuredPhoto window;
    ASSERT_TRUE(window.shown);
    QTableWidget* table = TableOf(*window);
    ASSERT_EQ(table->rowCount(), 2);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Tab, Qt::NoModifier},
                {Qt::Key_Backtab, Qt::ShiftModifier},
                {Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        table->setFocus();
        table->setCurrentCell(1, 1);
        ASSERT_TRUE(table->hasFocus());
        QTest::keyClick(table, key, modifiers);
        EXPECT_FALSE(table->hasFocus()) << "the list keeps the focus";
    }
}

// Ctrl+Tab from the photo visits each control that takes the focus and comes back to the photo;
// Ctrl+Shift+Tab walks the same way back.
TEST(PhotoWindowKeys, CtrlTabWalksRoundTheWindowBothWays) {
    const TMeasuredPhoto window;
    ASSERT_TRUE(window.shown);
    TMeasureView* view = window->View();
    const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        view->setFocus();
        QList<QWidget*> visited;
        for (int step = 0; step < 20; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            if (QApplication::focusWidget() == view)
                return visited;
            visited << QApplication::focusWidget();
        }
        ADD_FAILURE() << "the focus never came back to the photo";
        return visited;
    };
    const QList<QWidget*> forward = walk(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(forward.contains(TableOf(*window)));
    EXPECT_TRUE(forward.contains(window->findChild<QPlainTextEdit*>("PhotoPanel")));
    QList<QWidget*> backward = walk(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
}

TEST(PhotoWindowKeys, CommandsHaveKeysThatTheirTooltipsName) {
    const TMeasuredPhoto window;
    ASSERT_TRUE(window.shown);
    TMeasurementList& list = *window->Measurements();
    TMeasureView* view = window->View();
    view->setFocus();
    const auto press = [&](const QKeySequence& key) {
        const QKeyCombination combination = key[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
    };
    const auto tooltipOf = [&](const char* name) {
        return window->findChild<QPushButton*>(name)->toolTip();
    };

    QSignalSpy modes(window->Controls(), &TMeasureControls::ModeChosen);
    press(kKeyDistanceMode);
    EXPECT_EQ(window->Controls()->Mode(), TMeasureMode::Distance);
    press(kKeySizeMode);
    EXPECT_EQ(window->Controls()->Mode(), TMeasureMode::Size);
    EXPECT_EQ(modes.count(), 2);
    EXPECT_TRUE(tooltipOf("MeasureDistanceMode").endsWith("(Ctrl+2)"));
    EXPECT_TRUE(tooltipOf("MeasureSizeMode").endsWith("(Ctrl+1)"));

    QApplication::clipboard()->clear();
    press(kKeyCopyList);
    EXPECT_EQ(QApplication::clipboard()->text(), list.AsText());
    EXPECT_TRUE(tooltipOf("MeasurementCopy").endsWith("(Ctrl+Shift+C)"));
    press(kKeyCopyCsv);
    EXPECT_EQ(QApplication::clipboard()->text(), list.AsCsv());
    EXPECT_TRUE(tooltipOf("MeasurementCopyCsv").endsWith("(Ctrl+Alt+C)"));

    // The second measurement is the chosen one: Delete takes it, wherever the focus is.
    press(kKeyDeleteMeasurement);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].line.length(), 100);
    EXPECT_TRUE(tooltipOf("MeasurementDelete").endsWith("(Del)"));

    // The offer of exact geometry answers its key only while it is shown.
    QSignalSpy exact(window->Controls(), &TMeasureControls::ExactChosen);
    press(kKeyExactGeometry);
    EXPECT_EQ(exact.count(), 0);
    window->Controls()->OfferExactGeometry(true);
    press(kKeyExactGeometry);
    EXPECT_EQ(exact.count(), 1);
    EXPECT_TRUE(tooltipOf("SwitchToExact").endsWith("(Ctrl+E)"));

    const double fitted = view->Zoom();
    for (const QKeySequence& in : {QKeySequence(kKeyZoomIn), QKeySequence(kKeyZoomInPlain)}) {
        const double before = view->Zoom();
        press(in);
        EXPECT_NEAR(view->Zoom(), before * 1.41421356, 1e-6) << in.toString().toStdString();
    }
    press(kKeyZoomOut);
    press(kKeyZoomOutPlain);
    EXPECT_NEAR(view->Zoom(), fitted, 1e-6);
}

struct CalculatorKeys : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(window.shown); }
    QLineEdit* Edit(const char* name) { return window.form->findChild<QLineEdit*>(name); }
    ShownWindow window;
};

// The Menu key and Shift+F10 in an edit open the window's menu, not the edit's, and the focus
// is where it was once the menu is closed.
TEST_F(CalculatorKeys, MenuKeysOpenTheWindowsMenuFromAnEdit) {
    QLineEdit* focal = Edit("E_Brennweite_real");
    ASSERT_TRUE(focal->hasFocus());
    for (const QKeySequence& key : {QKeySequence(kKeyMenu), QKeySequence(kKeyMenuAlternative)}) {
        SCOPED_TRACE(key.toString().toStdString());
        QStringList items;
        WhenMenuOpens([&](QMenu* menu) {
            ASSERT_NE(menu, nullptr) << "no menu opened";
            EXPECT_EQ(menu->objectName(), "WindowMenu");
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items << action->text();
        });
        QTest::keyClick(focal, key[0].key(), key[0].keyboardModifiers());
        QApplication::processEvents(); // where no menu opened, the check runs now
        EXPECT_TRUE(items.contains(kExactGeometryText));
        EXPECT_TRUE(items.contains("Help"));
        EXPECT_EQ(window.form->focusWidget(), focal);
        window.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get(), test::kHangMs));
    }
}

// "on top ?" and the two links, which Tab skips, answer keys that leave the focus in place, so
// that no field's rule runs.
TEST_F(CalculatorKeys, KeysForTheControlsTabSkipsLeaveTheFocusWhereItIs) {
    QLineEdit* focal = Edit("E_Brennweite_real");
    auto* onTop = window.form->findChild<QCheckBox*>("CheckBox1");
    ASSERT_TRUE(onTop->isChecked());
    QTest::keyClick(focal, kKeyStayOnTop.key(), kKeyStayOnTop.keyboardModifiers());
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_FALSE(window.form->windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::keyClick(focal, kKeyStayOnTop.key(), kKeyStayOnTop.keyboardModifiers());
    EXPECT_TRUE(window.form->windowFlags() & Qt::WindowStaysOnTopHint);

    QTest::keyClick(focal, kKeyWebSite.key(), kKeyWebSite.keyboardModifiers());
    QTest::keyClick(focal, kKeyMail.key(), kKeyMail.keyboardModifiers());
    EXPECT_EQ(window.desktop->opened,
              (QStringList{"https://quorvex.org/", "mailto:info@quorvex.org"}));

    QAction* exact = window.form->Photos().Geometry().Action();
    ASSERT_FALSE(exact->isChecked());
    QTest::keyClick(focal, kKeyExactGeometry.key(), kKeyExactGeometry.keyboardModifiers());
    EXPECT_TRUE(exact->isChecked());
    EXPECT_EQ(window.form->Rechner().Geometry(), TGeometry::Exact);
    EXPECT_TRUE(focal->hasFocus());
    EXPECT_TRUE(focal->hasSelectedText()) << "the field's text stays selected";
}

// Each key either window binds (its actions and shortcuts) is in the list of keyboard shortcuts.
TEST(KeyListing, NamesEveryKeyBothWindowsBind) {
    ShownWindow calculator;
    ASSERT_TRUE(calculator.shown);
    const TMeasuredPhoto photo;
    QStringList listed;
    for (const TKeyListSection& section : KeyList())
        for (const TKeyListEntry& entry : section.entries)
            listed << entry.keys;
    const QString all = listed.join(QStringLiteral(" | "));
    int bound = 0;
    for (QWidget* window : {static_cast<QWidget*>(calculator.form.get()),
                            static_cast<QWidget*>(photo.window.get())}) {
        QList<QKeySequence> keys;
        for (QAction* action : window->actions())
            keys << action->shortcuts();
        for (QShortcut* shortcut : window->findChildren<QShortcut*>())
            keys << shortcut->keys();
        for (const QKeySequence& key : keys) {
            if (key.isEmpty())
                continue;
            ++bound;
            EXPECT_TRUE(all.contains(KeyText(key)))
                << window->objectName().toStdString() << ": " << KeyText(key).toStdString();
        }
    }
    EXPECT_GT(bound, 20) << "the windows' keys were not found";
}

} // namespace
} // namespace quorvex

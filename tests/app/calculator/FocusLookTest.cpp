// What the focus looks like after the user moves it: only the focused edit draws a text cursor.

#include "ShownWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Whether the edit draws a text cursor now: a read-only edit never draws one, so the two grabs
// differ by the cursor alone.
bool DrawsCaret(QLineEdit& edit) {
    const QImage shown = edit.grab().toImage();
    edit.setReadOnly(true);
    const QImage without = edit.grab().toImage();
    edit.setReadOnly(false);
    return shown != without;
}

class FocusLook : public ::testing::Test {
  protected:
    // A cursor that does not blink is drawn at every grab of the focused edit.
    void SetUp() override {
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime_); }

  private:
    int flashTime_ = 0;
};

TEST_F(FocusLook, OnlyTheFocusedEditDrawsACaretAfterTabRounds) {
    testing::ShownWindow window;
    ASSERT_TRUE(window.shown);
    for (int round = 0; round < 2; ++round) {
        for (int tab = 0; tab < 6; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (QLineEdit* edit : window.form->findChildren<QLineEdit*>()) {
                if (edit->isReadOnly())
                    continue;
                SCOPED_TRACE("round " + std::to_string(round) + ", tab " + std::to_string(tab) +
                             ", " + edit->objectName().toStdString());
                EXPECT_EQ(DrawsCaret(*edit), edit->hasFocus());
            }
        }
    }
    // A camera change runs rules that rewrite and select edits without the focus.
    auto* list = window.form->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), 1);
    for (QLineEdit* edit : window.form->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly()) {
            EXPECT_FALSE(DrawsCaret(*edit)) << edit->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace quorvex

// The routing of focus changes and keys to the exit rules, on plain edits in a window of their
// own: which focus-outs run a rule, what a key handler gets, and what a rule that takes the
// focus back does to the click that moved it.

#include "FieldExits.h"
#include "EventLoopWaits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorvex {
namespace {

// An edit that counts the mouse presses it gets.
class TPressCountingEdit final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        QLineEdit::mousePressEvent(event);
    }
};

// Two input edits (the focal length and the distance) and a read-only edit the focus can go to.
class FieldExits : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(300, 100);
        focal_->setGeometry(0, 0, 90, 20);
        distance_->setGeometry(100, 0, 90, 20);
        other_->setGeometry(200, 0, 90, 20);
        QWidget::setTabOrder(focal_, distance_);
        QWidget::setTabOrder(distance_, other_);
        exits_.Watch(*focal_, TFeld::E_Brennweite_real);
        exits_.Watch(*distance_, TFeld::E_Objektentf_m);
        exits_.WatchTarget(*other_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_, test::kHangMs));
        focal_->setFocus();
        QCoreApplication::processEvents();
    }

    QWidget window_;
    QLineEdit* focal_ = new QLineEdit(&window_);
    QLineEdit* distance_ = new QLineEdit(&window_);
    TPressCountingEdit* other_ = new TPressCountingEdit(&window_);
    std::vector<TFeld> exits;
    std::vector<std::pair<TFeld, int>> keys;
    bool rejectFocal = false;
    TFieldExits exits_{[this](TFeld feld) {
                           exits.push_back(feld);
                           if (rejectFocal && feld == TFeld::E_Brennweite_real)
                               focal_->setFocus(Qt::OtherFocusReason);
                       },
                       [this](TFeld feld, int key, unsigned) { keys.emplace_back(feld, key); }};
};

TEST_F(FieldExits, LeavingAnInputRunsItsRuleOnce) {
    QTest::keyClick(focal_, Qt::Key_Tab);
    EXPECT_EQ(exits, std::vector<TFeld>{TFeld::E_Brennweite_real});
    EXPECT_EQ(QApplication::focusWidget(), distance_);

    QTest::mouseClick(other_, Qt::LeftButton);
    EXPECT_EQ(exits, (std::vector<TFeld>{TFeld::E_Brennweite_real, TFeld::E_Objektentf_m}));
    EXPECT_EQ(other_->presses, 1);
}

TEST_F(FieldExits, KeysReachTheHandlerWithReturnAndEnterAsTheEnterKey) {
    QTest::keyClick(focal_, Qt::Key_Return);
    QTest::keyClick(focal_, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(focal_, Qt::Key_A);
    const std::vector<std::pair<TFeld, int>> expected = {{TFeld::E_Brennweite_real, kKeyEnter},
                                                         {TFeld::E_Brennweite_real, kKeyEnter},
                                                         {TFeld::E_Brennweite_real, Qt::Key_A}};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(QApplication::focusWidget(), focal_);
    EXPECT_EQ(focal_->text(), "a"); // the key still reaches the edit
}

// The rule keeps the focus: the edit the user clicked gets neither the focus nor the click, and
// the next click there is an ordinary one again.
TEST_F(FieldExits, ARefusedMoveSwallowsTheClickThatMadeIt) {
    rejectFocal = true;
    QTest::mouseClick(other_, Qt::LeftButton);
    EXPECT_EQ(exits, std::vector<TFeld>{TFeld::E_Brennweite_real});
    EXPECT_EQ(QApplication::focusWidget(), focal_);
    EXPECT_EQ(other_->presses, 0);

    rejectFocal = false;
    QCoreApplication::processEvents();
    QTest::mouseClick(other_, Qt::LeftButton);
    EXPECT_EQ(other_->presses, 1);
    EXPECT_EQ(QApplication::focusWidget(), other_);
}

// Another window taking the focus for a while is not the user leaving the field, and an edit
// the focus was only pulled back from never had it.
TEST_F(FieldExits, FocusOutsThatDoNotLeaveTheFieldRunNoRule) {
    QFocusEvent windowChange(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(focal_, &windowChange);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(focal_, &popup);
    QFocusEvent neverHad(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(distance_, &neverHad);
    EXPECT_TRUE(exits.empty());
}

} // namespace
} // namespace quorvex

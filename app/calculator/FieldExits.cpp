// Focus-outs and keys of the input edits -> exit rules and key handlers; a refused focus move
// -> the press on the control the user went to is swallowed.

#include "FieldExits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace quorvex {
namespace {

// Focus changes that are the user leaving a field, as opposed to another window or a popup
// taking the focus for a while.
bool LeavesField(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

int KeyCode(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter ? kKeyEnter : key;
}

TFieldExits::TFieldExits(ExitRule exit, KeyHandler keyDown)
    : exit_(std::move(exit)), keyDown_(std::move(keyDown)) {}

void TFieldExits::Watch(QLineEdit& edit, TFeld feld) {
    inputs_.push_back({&edit, feld});
    edit.installEventFilter(this);
}

void TFieldExits::WatchTarget(QWidget& control) {
    control.installEventFilter(this);
}

TFieldExits::TInput* TFieldExits::InputOf(QObject* object) {
    for (TInput& input : inputs_)
        if (input.edit == object)
            return &input;
    return nullptr;
}

bool TFieldExits::RunExitRule(TInput& input) {
    // Qt has already moved the focus; a rule that takes it back cancels that move.
    const QPointer<QWidget> target = QApplication::focusWidget();
    exit_(input.feld);
    if (target && target != input.edit && QApplication::focusWidget() != target) {
        refusedTarget_ = target;
        QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
    }
    return QApplication::focusWidget() != input.edit;
}

bool TFieldExits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (TInput* input = InputOf(watched))
            input->hasFocus = true;
        break;
    case QEvent::FocusOut:
        // A control that the focus was pulled back from never had it: it gets a focus-out
        // without a focus-in, and its rule must not run.
        if (TInput* input = InputOf(watched)) {
            const bool hadFocus = std::exchange(input->hasFocus, false);
            if (hadFocus && LeavesField(static_cast<QFocusEvent*>(event)->reason()) &&
                !RunExitRule(*input))
                return true; // the rule kept the focus: the edit never lost it
        }
        break;
    case QEvent::KeyPress:
        if (TInput* input = InputOf(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keyDown_(input->feld, KeyCode(*key), static_cast<unsigned>(key->modifiers()));
        }
        break; // the key still reaches the edit
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (refusedTarget_ && watched == refusedTarget_) {
            if (event->type() != QEvent::Wheel)
                swallowRelease_ = refusedTarget_;
            refusedTarget_ = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (swallowRelease_ && watched == swallowRelease_) {
            swallowRelease_ = nullptr;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvex

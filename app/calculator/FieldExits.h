#pragma once
// Focus changes and keys of the five input edits, routed to the calculator's exit rules and key
// handlers.
//
// Data flow: Qt moves the focus first and reports it afterwards, as a focus-out of the edit the
// user left. Watch() installs this object as an event filter on each input edit; a focus-out
// that ends a focus the edit really had, for a reason that means the user left the field, runs
// the edit's rule; every key pressed in the edit goes to its key handler. A rule that rejects
// the input takes the focus back, which cancels the user's move: the control the user went to
// must then not act on the click that brought the focus there, so WatchTarget() controls
// swallow that press (and its release) for the rest of the event.

#include "FeldRechner.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace quorvex {

// The key code the key handlers take for a key event: Return and Enter are the Enter key.
int KeyCode(const QKeyEvent& event);

class TFieldExits final : public QObject {
  public:
    using ExitRule = std::function<void(TFeld)>;
    using KeyHandler = std::function<void(TFeld, int key, unsigned modifiers)>;

    TFieldExits(ExitRule exit, KeyHandler keyDown);

    // An input edit: leaving it runs the rule of `feld`, a key in it the key handler of `feld`.
    // It is a control the focus can move to as well.
    void Watch(QLineEdit& edit, TFeld feld);
    // A control the focus can move to from an input edit.
    void WatchTarget(QWidget& control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TInput {
        QLineEdit* edit;
        TFeld feld;
        bool hasFocus = false; // a focus-in was seen, so a focus-out leaves the field
    };

    TInput* InputOf(QObject* object);
    // Runs the rule of an edit the focus has left; false when the rule took the focus back.
    bool RunExitRule(TInput& input);

    ExitRule exit_;
    KeyHandler keyDown_;
    std::vector<TInput> inputs_;
    // The control a rejecting rule kept the focus from, for the rest of that event, and the
    // control whose mouse release belongs to a swallowed press.
    QPointer<QWidget> refusedTarget_;
    QPointer<QWidget> swallowRelease_;
};

} // namespace quorvex

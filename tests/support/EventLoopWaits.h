#pragma once
// Waiting on the event loop for what happens, never for a time: a dialog or menu acted on from
// inside its own event loop once it is up, however long it takes to come, and a number of ticks
// of a timer, after which every timer of no longer an interval that ran before it has fired as
// often: each pass of the event loop fires every timer that has fallen due.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quorvex::test {

// The limit of a wait for something that comes by itself (a window's activation, a helper's
// replies): it only ends a hang, and is long enough that a loaded machine of two cores never
// reaches it on the way to the verdict.
constexpr int kHangMs = 60000;

// Looks at each turn of the event loop, from the next one on, for the widget `find` gives, and
// runs `act` on it once. Ends with its scope.
class WhenShown {
  public:
    WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act)
        : find_(std::move(find)), act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* widget = find_()) {
                timer_.stop();
                act_(*widget);
            }
        });
        timer_.start(10);
    }
    bool Acted() const { return !timer_.isActive(); }

  private:
    std::function<QWidget*()> find_;
    std::function<void(QWidget&)> act_;
    QTimer timer_;
};

// Runs the event loop until a timer of `intervalMs` started now has fired `ticks` times.
inline bool WaitForTicks(int ticks, int intervalMs) {
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(intervalMs);
    return QTest::qWaitFor([&] { return fired >= ticks; }, kHangMs);
}

} // namespace quorvex::test

#pragma once
// Counts the paint events of what it is installed on (one widget, or the application for every
// widget), so a benchmark can be sure each timed step redrew.

#include <QEvent>
#include <QObject>

namespace quorvex::bench {

class TPaintCounter final : public QObject {
  public:
    long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace quorvex::bench

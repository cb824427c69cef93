// Mouse releases over a label -> its click handler.

#include "LabelClick.h"

#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace quorvex {
namespace {

// Turns left-button releases inside a label into calls of a handler. OnLabelClick makes a new
// filter for each call, with the label as its parent, so filter and handler go when the label
// does.
class TClickFilter final : public QObject {
  public:
    TClickFilter(QWidget& label, std::function<void()> onClick)
        : QObject(&label), onClick_(std::move(onClick)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* label = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint()))
                onClick_();
        }
        // The release is not consumed, so the label still handles it after the handler has run.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onClick_;
};

} // namespace

void OnLabelClick(QWidget& label, std::function<void()> onClick) {
    label.installEventFilter(new TClickFilter(label, std::move(onClick)));
}

} // namespace quorvex

// A marked window -> its accessible interface with the window role, through a factory that
// Qt asks first for every object.

#include "AccessibleFrame.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace quorvex {
namespace {

constexpr const char* kFrameProperty = "quorvexAccessibleFrame";

QAccessibleInterface* FrameFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || !object->property(kFrameProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void ShowAsFrame(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(FrameFactory);
        return true;
    }();
    (void)installed;
    window.setProperty(kFrameProperty, true);
}

} // namespace quorvex

// A zero-width text cursor for edits without the focus; combo boxes that open as a list.

#include "WindowStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

namespace quorvex {

int TWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // QLineEdit asks for the cursor width with its own state in the option at every paint.
    if (metric == PM_TextCursorWidth && option && !option->state.testFlag(State_HasFocus))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TWindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

TWindowStyle& TWindowStyle::Shared() {
    static QPointer<TWindowStyle> shared;
    if (!shared) {
        shared = new TWindowStyle;
        shared->setParent(qApp);
    }
    return *shared;
}

} // namespace quorvex

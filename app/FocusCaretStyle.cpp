// A zero-width text cursor for edits without the focus.

#include "FocusCaretStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

namespace quorvex {

int TFocusCaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    // QLineEdit asks for the cursor width with its own state in the option at every paint.
    if (metric == PM_TextCursorWidth && option && !option->state.testFlag(State_HasFocus))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

TFocusCaretStyle& TFocusCaretStyle::Shared() {
    static QPointer<TFocusCaretStyle> shared;
    if (!shared) {
        shared = new TFocusCaretStyle;
        shared->setParent(qApp);
    }
    return *shared;
}

} // namespace quorvex

// The real boxes and the desktop's address handler.

#include "Desktop.h"

#include "Boxes.h"

#include <QDesktopServices>

namespace quorvex {

void TQtDesktop::ShowMessage(const QString& text) {
    Show({false, text});
}

void TQtDesktop::ShowError(const QString& text) {
    Show({true, text});
}

// exec() runs a nested event loop, so this can be entered again while a box is open. The inner
// call only queues its box and returns; the outermost call shows the queue in order of arrival.
void TQtDesktop::Show(TBox box) {
    if (showing_) {
        if (!waiting_.contains(box) && waiting_.size() < kMostWaitingBoxes)
            waiting_.append(std::move(box));
        return;
    }
    showing_ = true;
    for (;;) {
        (box.error ? MakeErrorBox(box.text) : MakeMessageBox(box.text))->exec();
        if (waiting_.isEmpty())
            break;
        box = waiting_.takeFirst();
    }
    showing_ = false;
}

bool TQtDesktop::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace quorvex

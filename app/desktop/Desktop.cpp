// The real boxes and the desktop's address handler.

#include "Desktop.h"

#include "Boxes.h"

#include <QDesktopServices>

namespace quorvex {

void TQtDesktop::ShowMessage(const QString& text) {
    MakeMessageBox(text)->exec();
}

void TQtDesktop::ShowError(const QString& text) {
    MakeErrorBox(text)->exec();
}

bool TQtDesktop::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace quorvex

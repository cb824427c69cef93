// A link's address -> the desktop, or the error box when the desktop cannot open it.

#include "OpenAddress.h"

#include "Boxes.h"

#include <QCoreApplication>

namespace quorvex {

void OpenAddress(IDesktop& desktop, const QUrl& address) {
    if (desktop.OpenUrl(address))
        return;
    desktop.ShowError(ErrorBoxText(
        QCoreApplication::translate(
            "OpenAddress", "The address %1 could not be opened: no program to open it was found")
            .arg(address.toString())));
}

} // namespace quorvex

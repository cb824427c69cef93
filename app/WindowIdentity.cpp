// The program's names for the desktop.

#include "WindowIdentity.h"

#include "ProgramIdentity.h"

#include <QGuiApplication>

namespace quorvex {

QString ApplicationTitle() {
    return QString::fromLatin1(kApplicationTitle);
}

void SetApplicationNames() {
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setApplicationDisplayName(ApplicationTitle());
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

} // namespace quorvex

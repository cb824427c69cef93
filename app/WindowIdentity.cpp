// The program's names and icon for the desktop.

#include "WindowIdentity.h"

#include "ProgramIdentity.h"

#include <QGuiApplication>

namespace quorvex {

QString ApplicationTitle() {
    return QString::fromLatin1(kApplicationTitle);
}

void SetApplicationNames() {
    // The application name is also the window class (WM_CLASS) the desktop groups windows by;
    // the version belongs in the title only.
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setApplicationDisplayName(ApplicationTitle());
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

QIcon ApplicationIcon() {
    const QString id = QString::fromLatin1(kApplicationId);
    return QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/") + id + QStringLiteral(".svg")));
}

} // namespace quorvex

// The program's names and icon for the desktop.

#include "WindowIdentity.h"

#include "ProgramIdentity.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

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
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128}) {
        QFile file(QStringLiteral(":/icons/%1-%2.rgba").arg(id).arg(size));
        if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(size) * size * 4)
            continue;
        const QByteArray pixels = file.readAll();
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           QImage::Format_RGBA8888);
        builtIn.addPixmap(QPixmap::fromImage(image)); // copies the pixels
    }
    return QIcon::fromTheme(id, builtIn);
}

} // namespace quorvex

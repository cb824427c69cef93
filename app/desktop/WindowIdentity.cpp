// The program's names and icon for the desktop.

#include "WindowIdentity.h"

#include "ProgramIdentity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <QWidget>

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

namespace {

// Waits for the window's first paint, then for the event loop to have sent that frame.
class TThemeIconAfterFirstFrame final : public QObject {
  public:
    explicit TThemeIconAfterFirstFrame(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const QIcon themed = QIcon::fromTheme(QString::fromLatin1(kApplicationId));
                if (!themed.isNull())
                    QGuiApplication::setWindowIcon(themed);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

QIcon BuiltInIcon() {
    const QString id = QString::fromLatin1(kApplicationId);
    QIcon builtIn;
    // The sizes taskbars and window lists draw. A 128-pixel size took the window 1.5 ms longer
    // to show, handing its pixels to the X server; larger icons come from the theme.
    for (const int size : {16, 32, 48, 64}) {
        // Stored uncompressed, so the pixels are read where they lie in the program.
        const QResource pixels(QStringLiteral(":/icons/%1-%2.rgba").arg(id).arg(size));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, QImage::Format_RGBA8888);
        builtIn.addPixmap(QPixmap::fromImage(image)); // copies the pixels
    }
    return builtIn;
}

void UseThemeIconOnceShown(QWidget& window) {
    new TThemeIconAfterFirstFrame(window);
}

} // namespace quorvex

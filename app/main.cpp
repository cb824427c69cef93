// Program entry: the application, its title, and the main window's event loop.

#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex 1.0.1"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvex 1.0.1"));
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvex.Quorvex"));
    quorvex::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}

// Program entry: the application, its names, and the main window's event loop.

#include "ProgramIdentity.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(quorvex::kApplicationName));
    QApplication::setApplicationVersion(QString::fromLatin1(quorvex::kVersion));
    QApplication::setApplicationDisplayName(QString::fromLatin1(quorvex::kApplicationTitle));
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quorvex::kApplicationId));
    quorvex::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}

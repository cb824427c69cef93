// Program entry: the command line, the application with its names and icon, the main window's
// event loop, and the photo the command line names.

#include "CommandLine.h"
#include "Unit1.h"
#include "WindowIdentity.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exitCode = quorvex::AnswerBeforeWindow(argc, argv))
        return *exitCode;
    QApplication application(argc, argv);
    quorvex::SetApplicationNames();
    QApplication::setWindowIcon(quorvex::BuiltInIcon());
    const quorvex::TCommandLine line = quorvex::ParseCommandLine(QApplication::arguments());
    if (!line.startWindow)
        return quorvex::PrintAnswer(line);
    quorvex::TForm1 Form1;
    Form1.show();
    quorvex::UseThemeIconOnceShown(Form1);
    // The photo opens once the window is on the screen, like a photo dropped on it.
    if (!line.photo.isEmpty())
        QTimer::singleShot(0, &Form1, [&Form1, photo = QFileInfo(line.photo).absoluteFilePath()] {
            Form1.OpenPhoto(photo);
        });
    return QApplication::exec();
}

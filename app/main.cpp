// Program entry: the command line, the application with its names and icon, and the main
// window's event loop.

#include "CommandLine.h"
#include "Unit1.h"
#include "WindowIdentity.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exitCode = quorvex::AnswerBeforeWindow(argc, argv))
        return *exitCode;
    QApplication application(argc, argv);
    quorvex::SetApplicationNames();
    QApplication::setWindowIcon(quorvex::ApplicationIcon());
    const quorvex::TCommandLine line = quorvex::ParseCommandLine(QApplication::arguments());
    if (!line.startWindow)
        return quorvex::PrintAnswer(line);
    quorvex::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}

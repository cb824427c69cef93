#pragma once
// The program's command line: whether to start the window, or to print an answer and end.
//
// Data flow: main hands the arguments over twice. First, before any window system exists,
// AnswerBeforeWindow answers --help and --version (so they work without a display). Then,
// once QApplication has taken out the toolkit's own options (-style, -platform ...),
// ParseCommandLine reads what is left: at most one photo to open; an unknown option or a
// second argument is a usage error.

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvex {

struct TCommandLine {
    bool startWindow = true;
    int exitCode = 0;
    QString output; // printed on standard output
    QString error;  // printed on standard error
    QString photo;  // a photo to open once the window is shown; empty for none
};

// The exit code of a command line that was used wrongly.
constexpr int kUsageError = 2;

// Reads the arguments (the first is the program); needs a QCoreApplication for the texts.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Prints the answer's texts and gives its exit code.
int PrintAnswer(const TCommandLine& answer);

// The exit code when the arguments ask for help or the version, answered without a display;
// nothing when the window system has to start first.
std::optional<int> AnswerBeforeWindow(int& argc, char** argv);

} // namespace quorvex

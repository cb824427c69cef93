#pragma once
// The program's command line: whether to start the window, or to print an answer and end.
//
// Data flow: main hands the arguments over twice. First, before any window system exists,
// AnswerBeforeWindow answers --help and --version (so they work without a display). Then,
// once QApplication has taken out the toolkit's own options (-style, -platform ...) from the
// arguments before "--" (TToolkitArguments), ParseCommandLine reads what is left with "--" and
// the arguments after it, as the file system's bytes (FileNameText.h): at most one photo to
// open; an unknown option or a second argument is a usage error.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
// The exit code when no window system can be reached (no display, or one that does not answer).
constexpr int kNoDisplay = 3;

// The arguments as QApplication gets them: only those before "--", so that a photo named like
// one of the toolkit's options ("quorvex -- -platform") is a photo. QApplication takes its
// options out of Count() and Values() in place; both live as long as this object.
class TToolkitArguments {
  public:
    TToolkitArguments(int argc, char** argv);
    TToolkitArguments(const TToolkitArguments&) = delete;
    TToolkitArguments& operator=(const TToolkitArguments&) = delete;

    int& Count() { return count_; }
    char** Values() { return toolkit_.data(); }
    // The arguments left after the toolkit's, then "--" and the ones after it, each kept as
    // its bytes (FileNameText.h).
    QStringList Arguments() const;

  private:
    int count_ = 0;
    std::vector<char*> toolkit_; // before "--", ended by a null pointer as argv is
    std::vector<char*> program_; // after "--"
    bool separated_ = false;
};

// Reads the arguments (the first is the program); needs a QCoreApplication for the texts.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Prints the answer's texts and gives its exit code.
int PrintAnswer(const TCommandLine& answer);

// The exit code when the arguments ask for help or the version, answered without a display;
// nothing when the window system has to start first.
std::optional<int> AnswerBeforeWindow(int& argc, char** argv);

} // namespace quorvex

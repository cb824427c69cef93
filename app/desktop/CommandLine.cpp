// Command line -> start the window, or a printed answer and an exit code.

#include "CommandLine.h"

#include "FileNameText.h"
#include "Translations.h"
#include "WindowIdentity.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace quorvex {

// The checks run in a fixed order and the first match decides: a parse error, then help, then
// version, then a surplus argument. So "-h a b" prints the help with exit code 0, although two
// photos alone are a usage error, while "-h" beside an unknown option is still a usage error.
TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Works out the size of an object in a photo, its real size or "
                       "its distance from the camera and lens data."));
    // Not addHelpOption(): its --help-all can print the toolkit's options only from a full
    // QApplication, which the first reading does not have.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "photo"),
        QCoreApplication::translate("CommandLine", "A photo to open: its camera and lens data "
                                                   "fill the calculator, and it is shown for "
                                                   "measuring."),
        QCoreApplication::translate("CommandLine", "[photo]"));

    // The defaults mean "start the window without a photo", so an empty command line falls through
    // every branch unchanged.
    TCommandLine line;
    // parse() only reports its result, whereas process() would print and end the program itself,
    // before the caller could choose.
    if (!parser.parse(arguments)) {
        line = {false, kUsageError, {}, parser.errorText() + u'\n' + parser.helpText(), {}};
    } else if (parser.isSet(help)) {
        line = {false, 0, parser.helpText(), {}, {}};
    } else if (parser.isSet(version)) {
        line = {false, 0, ApplicationTitle() + u'\n', {}, {}};
    } else if (parser.positionalArguments().size() > 1) {
        line = {false,
                kUsageError,
                {},
                QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.\n")
                        .arg(parser.positionalArguments()[1]) +
                    parser.helpText(),
                {}};
    } else if (!parser.positionalArguments().isEmpty()) {
        line.photo = parser.positionalArguments()[0];
    }
    return line;
}

// The scan starts at argv[0], so the program's name stays first, where QApplication expects it.
// For "quorvex -style x -- -platform", count_ becomes 3 and program_ holds "-platform"; the "--"
// itself is kept only as separated_. The pointers are not copied, so argv's strings must outlive
// this object.
TToolkitArguments::TToolkitArguments(int argc, char** argv) {
    int i = 0;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        toolkit_.push_back(argv[i]);
    count_ = i;
    // Added after count_ is taken, so the terminator is not counted as an argument.
    toolkit_.push_back(nullptr);
    separated_ = i < argc;
    for (++i; i < argc; ++i)
        program_.push_back(argv[i]);
}

// Call it after QApplication has been constructed with Count() and Values(). The loop is bounded
// by count_, which QApplication lowers, and not by the vector's size, which still includes
// leftover entries and the null pointer.
QStringList TToolkitArguments::Arguments() const {
    QStringList arguments;
    for (int i = 0; i < count_; ++i)
        arguments << FileNameText(QByteArray(toolkit_[std::size_t(i)]));
    // Put back so that the parser takes what follows as positional arguments, even when it begins
    // with a dash.
    if (separated_)
        arguments << QStringLiteral("--");
    for (char* argument : program_)
        arguments << FileNameText(QByteArray(argument));
    return arguments;
}

int PrintAnswer(const TCommandLine& answer) {
    std::fputs(answer.output.toLocal8Bit().constData(), stdout);
    std::fputs(answer.error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return answer.exitCode;
}

// The core application is local and gone on return, which leaves room for the QApplication made
// later, as only one application object may exist at a time.
std::optional<int> AnswerBeforeWindow(int& argc, char** argv) {
    QCoreApplication core(argc, argv);
    SetApplicationNames();
    TCommandLine line = ParseCommandLine(QCoreApplication::arguments());
    // A rejected line may hold the toolkit's own options; only QApplication knows them.
    if (line.startWindow || line.exitCode != 0)
        return std::nullopt;
    // Only a printed answer reads the translations here; a start reads them once, in main().
    const bool toolkit = InstallToolkitTranslation(core);
    // The first reading built its texts before any translation was installed, so the answer is
    // made again if either one loaded. The program's translation stands first in the condition
    // because "||" would otherwise skip installing it.
    if (InstallProgramTranslation(core) || toolkit)
        line = ParseCommandLine(QCoreApplication::arguments());
    return PrintAnswer(line);
}

} // namespace quorvex

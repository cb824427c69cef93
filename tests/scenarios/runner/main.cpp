// scenario-runner FILE...: runs each window scenario file, prints a line for each one that
// fails and then the counts; exits with 0 only when every scenario passed.

#include "Scenario.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scenarios' remembered choices live and die with the run, never the user's.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication application(argc, argv);
    const QStringList files = QApplication::arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: scenario-runner FILE...\n");
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (const QString& name : files) {
        const std::filesystem::path file = std::filesystem::absolute(name.toStdString());
        const quorvex::scenario::TScenarioResult result = quorvex::scenario::RunScenario(file);
        if (result.passed) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("%s:%d: expected %s, got %s\n", name.toLocal8Bit().constData(), result.line,
                    result.expected.c_str(), result.got.c_str());
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

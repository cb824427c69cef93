// The main() of the test programs that drive real widgets: one application for all their
// tests, on Qt's offscreen platform unless the environment names another (the Xvfb runs).
// The windows' remembered choices go to a settings folder of this run's own, never to the
// user's, and not shared with the program's other test cases that CTest runs beside it.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The help commands in both windows: F1 shows the user guide the build put where the package
// puts it, "Keyboard shortcuts" lists the keys, and the About box names the version, the
// licences and the libraries with the versions pkg-config reports for this system.

#include "HelpCommands.h"
#include "EventLoopWaits.h"
#include "PhotoWindow.h"
#include "ProgramIdentity.h"
#include "ShownWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Triggers the help commands by key press or action and checks the text of the widgets that
// appear, or of AboutText directly. The expected guide title and library versions are fetched at
// run time, from the guide's source and from pkg-config, so a new title or library update needs no
// change here. GuideWindow returns only a visible guide, which is why the F1 test closes it after
// each window.
QTextBrowser* GuideWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "UserGuide" && widget->isVisible())
            return qobject_cast<QTextBrowser*>(widget);
    return nullptr;
}

// The guide's first line, "# Title", read from the source.
QString GuideTitle() {
    QFile guide(QStringLiteral(QUORVEX_SOURCE_GUIDE));
    EXPECT_TRUE(guide.open(QIODevice::ReadOnly));
    // Drops the two characters of the heading mark, then the line end that readLine keeps: "#
    // Title\n" gives "Title".
    return QString::fromUtf8(guide.readLine()).remove(0, 2).trimmed();
}

TEST(HelpCommands, F1InEitherWindowShowsTheUserGuide) {
    testing::ShownWindow calculator;
    ASSERT_TRUE(calculator.shown);
    TPhotoWindow photo;
    photo.show();
    for (QWidget* window :
         {static_cast<QWidget*>(calculator.form.get()), static_cast<QWidget*>(&photo)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->activateWindow();
        // The focus widget read next belongs to the active window, so the key could go to the
        // other window without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangMs));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_F1);
        QTextBrowser* guide = GuideWindow();
        ASSERT_NE(guide, nullptr) << "F1 showed no guide";
        const QString text = guide->toPlainText();
        EXPECT_TRUE(text.startsWith(GuideTitle())) << text.left(80).toStdString();
        // "](" is the middle of a Markdown link and would show up only in unrendered text.
        EXPECT_FALSE(text.contains("](")) << "the Markdown is shown as written, not laid out";
        // A guide left open would be found again in the second pass, which would then pass even if
        // F1 did nothing there.
        guide->close();
    }
    EXPECT_TRUE(calculator.desktop->messages.isEmpty());
}

TEST(HelpCommands, KeyboardShortcutsListsTheKeysOfBothWindows) {
    TPhotoWindow photo;
    photo.show();
    QString shown;
    // Queued before the trigger below, so that it runs in the modal box's own event loop; reject()
    // ends that loop and lets the test go on.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->findChild<QTextBrowser*>("KeyListText")->toPlainText();
        box->reject();
    });
    photo.findChild<QAction*>(kKeysActionName)->trigger();
    for (const char* expected : {"Calculator", "Photo window", "F1", "Ctrl+O", "Ctrl+F",
                                 "Ctrl+Shift+C", "Shift+F10", "Esc"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
}

// Runs pkg-config and returns its output without the line end; a module it does not know gives an
// empty string, which the caller must check.
QString PkgConfigVersion(const char* module) {
    QProcess tool;
    tool.start(QStringLiteral("pkg-config"), {QStringLiteral("--modversion"), module});
    EXPECT_TRUE(tool.waitForFinished(test::kHangMs));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

TEST(HelpCommands, AboutNamesVersionLicencesLibrariesAndTheCatalogue) {
    const QString about = AboutText();
    EXPECT_TRUE(about.contains(QStringLiteral("Quorvex %1").arg(kVersion)));
    EXPECT_TRUE(about.contains("MIT licence"));
    EXPECT_TRUE(about.contains("GNU General Public License, version 2 or later"));
    // qVersion() is the version of the Qt loaded at run time, which can be newer than the one
    // compiled against.
    EXPECT_TRUE(about.contains(QStringLiteral("Qt %1").arg(qVersion())));
    for (const auto& [name, module] : {std::pair{"exiv2", "exiv2"},
                                       {"Lensfun", "lensfun"},
                                       {"libheif", "libheif"},
                                       {"libjpeg-turbo", "libjpeg"}}) {
        const QString version = PkgConfigVersion(module);
        // With an empty version the next check would look for "exiv2 " alone and pass whatever
        // number followed.
        ASSERT_FALSE(version.isEmpty()) << module;
        EXPECT_TRUE(about.contains(QStringLiteral("%1 %2").arg(name, version)))
            << name << " " << version.toStdString();
    }
    EXPECT_TRUE(about.contains("Camera Sensor Size Database"));
}

} // namespace
} // namespace quorvex

// The photo file dialog as the user sees it: which folder it starts in, an empty name field,
// and a filter of photo types only.

#include "PhotoFiles.h"
#include "EventLoopWaits.h"
#include "UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Copies of what the dialog showed, taken while it was open, so the checks can run after it has
// gone.
struct TDialogSeen {
    QString folder, name;
    QStringList filters;
};

// Runs the real dialog and reads it from inside its event loop, then cancels it.
TDialogSeen SeeDialog() {
    TDialogSeen seen;
    // Has to be in place before ChoosePhotoFile is called, because that call does not return until
    // the dialog is closed. The first lambda gives null until a file dialog is the active modal
    // widget.
    const test::WhenShown inside(
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&](QWidget& shown) {
            auto& dialog = static_cast<QFileDialog&>(shown);
            seen.folder = dialog.directory().absolutePath();
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.name = name->text();
            seen.filters = dialog.nameFilters();
            // Ends the dialog's event loop as a cancel would, which is why ChoosePhotoFile must
            // then return an empty path.
            dialog.reject();
        });
    EXPECT_TRUE(ChoosePhotoFile(nullptr).isEmpty());
    EXPECT_TRUE(inside.Acted()) << "the dialog came up";
    return seen;
}

TEST(PhotoFiles, DialogStartsInTheLastPhotosFolderElsePicturesElseHomeWithAnEmptyName) {
    QTemporaryDir home;
    // Kept so that the last line can put the real home back for later tests in the same process.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // A folder remembered earlier would take precedence over both Pictures and home, and the first
    // step would fail.
    OpenUserSettings()->remove(QStringLiteral("PhotoDialog"));

    // The steps build on each other and must run in this order. The last one expects Pictures
    // because the second step made it, and because the remembered trip folder no longer exists by
    // then.
    const struct {
        const char* step;
        std::function<void()> change;
        QString folder;
    } steps[] = {
        {"no pictures folder: home", [] {}, home.path()},
        {"pictures folder made", [&] { QDir(home.path()).mkdir(QStringLiteral("Pictures")); },
         home.filePath(QStringLiteral("Pictures"))},
        {"a photo opened from a trip folder",
         [&] {
             QDir(home.path()).mkdir(QStringLiteral("trip"));
             // Only the folder part counts: a.jpg is never created, yet the dialog is expected to
             // start in trip.
             RememberPhotoFolder(home.filePath(QStringLiteral("trip/a.jpg")));
         },
         home.filePath(QStringLiteral("trip"))},
        {"the trip folder removed",
         [&] { QDir(home.filePath(QStringLiteral("trip"))).removeRecursively(); },
         home.filePath(QStringLiteral("Pictures"))},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        const TDialogSeen seen = SeeDialog();
        EXPECT_EQ(seen.folder, step.folder);
        EXPECT_EQ(seen.name, QString());
        // Stops here on an empty list, since first() below needs at least one filter.
        ASSERT_FALSE(seen.filters.isEmpty());
        const QString photos = seen.filters.first();
        for (const char* type : {"*.jpg", "*.JPG", "*.png", "*.tif", "*.cr2", "*.nef", "*.heic"})
            EXPECT_TRUE(photos.contains(QLatin1String(type), Qt::CaseInsensitive)) << type;
        for (const char* type : {"*.ico", "*.cur", "*.xbm", "*.xpm", "*.svg", "*.icns"})
            EXPECT_FALSE(photos.contains(QLatin1String(type), Qt::CaseInsensitive)) << type;
    }
    // The remembered folder lay in the temporary home, which is deleted when this test ends.
    OpenUserSettings()->remove(QStringLiteral("PhotoDialog"));
    qputenv("HOME", oldHome);
}

} // namespace
} // namespace quorvex

namespace quorvex {
namespace {

// The desktop's own dialog (GTK's, where its platform theme is installed) matches each pattern
// of a filter as a case-sensitive glob; Qt's ignores case. The photos filter must list a
// camera's capitalised names and every format the window shows, in both.
TEST(PhotoFiles, PhotosFilterListsCameraNamesInEitherCaseAndEveryShownFormat) {
    const QStringList filters = SeeDialog().filters;
    ASSERT_FALSE(filters.isEmpty());
    const QString photos = filters.first();
    // The patterns stand between the outermost brackets: "Photos (*.jpg *.JPG)" would give "*.jpg"
    // and "*.JPG".
    const qsizetype open = photos.indexOf(u'('), close = photos.lastIndexOf(u')');
    ASSERT_TRUE(open > 0 && close > open) << photos.toStdString();
    const QStringList patterns = photos.mid(open + 1, close - open - 1).split(u' ');
    // The converted wildcard is anchored, so a pattern must match the whole name. With case
    // respected, IMG_0001.JPG is not matched by "*.jpg" and needs "*.JPG" in the list.
    const auto listed = [&](const QString& name, Qt::CaseSensitivity sensitivity) {
        const auto options = sensitivity == Qt::CaseSensitive
                                 ? QRegularExpression::NoPatternOption
                                 : QRegularExpression::CaseInsensitiveOption;
        for (const QString& pattern : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                   options)
                    .match(name)
                    .hasMatch())
                return true;
        return false;
    };
    for (const char* name :
         {"IMG_0001.JPG", "DSC_0001.NEF", "lower.jpg", "IMG_0002.HEIC", "photo.heic",
          "picture.avif", "scan.bmp", "DSCF0001.RAF", "_DSC0001.ARW", "P1000001.RW2"}) {
        EXPECT_TRUE(listed(name, Qt::CaseSensitive)) << name;
        EXPECT_TRUE(listed(name, Qt::CaseInsensitive)) << name;
    }
    // Ignoring case is the wider match, so a name refused here is refused by the case-sensitive
    // one too.
    for (const char* name : {"notes.txt", "clip.MOV", "icon.ico"})
        EXPECT_FALSE(listed(name, Qt::CaseInsensitive)) << name;
}

} // namespace
} // namespace quorvex

// The photo file dialog as the user sees it: which folder it starts in, an empty name field,
// and a filter of photo types only.

#include "PhotoFiles.h"
#include "EventLoopWaits.h"
#include "UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

struct TDialogSeen {
    QString folder, name;
    QStringList filters;
};

// Runs the real dialog and reads it from inside its event loop, then cancels it.
TDialogSeen SeeDialog() {
    TDialogSeen seen;
    const test::TWhenShown inside(
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&](QWidget& shown) {
            auto& dialog = static_cast<QFileDialog&>(shown);
            seen.folder = dialog.directory().absolutePath();
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.name = name->text();
            seen.filters = dialog.nameFilters();
            dialog.reject();
        });
    EXPECT_TRUE(ChoosePhotoFile(nullptr).isEmpty());
    EXPECT_TRUE(inside.Acted()) << "the dialog came up";
    return seen;
}

TEST(PhotoFiles, DialogStartsInTheLastPhotosFolderElsePicturesElseHomeWithAnEmptyName) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    OpenUserSettings()->remove(QStringLiteral("PhotoDialog"));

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
        ASSERT_FALSE(seen.filters.isEmpty());
        const QString photos = seen.filters.first();
        for (const char* type : {"*.jpg", "*.JPG", "*.png", "*.tif", "*.cr2", "*.nef", "*.heic"})
            EXPECT_TRUE(photos.contains(QLatin1String(type), Qt::CaseInsensitive)) << type;
        for (const char* type : {"*.ico", "*.cur", "*.xbm", "*.xpm", "*.svg", "*.icns", "*.bmp"})
            EXPECT_FALSE(photos.contains(QLatin1String(type), Qt::CaseInsensitive)) << type;
    }
    OpenUserSettings()->remove(QStringLiteral("PhotoDialog"));
    qputenv("HOME", oldHome);
}

} // namespace
} // namespace quorvex

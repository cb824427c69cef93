// File name patterns for the dialog, where the dialog starts, local files out of a drag's URLs.

#include "PhotoFiles.h"

#include "FileNameText.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace quorvex {
namespace {

const QString kFolderKey = QStringLiteral("PhotoDialog/folder");

} // namespace

QStringList PhotoNamePatterns() {
    // The photos a camera or a photo editor writes, whose metadata the reader knows: JPEG, PNG,
    // WebP, TIFF and BMP (shown as Qt's image plugins decode them), raw files (shown through
    // their embedded preview), HEIC and AVIF. Icons, cursors and drawings, which Qt could decode
    // too, carry no camera data. Each in lower and upper case: cameras name their files in
    // capitals, and the desktop's own dialog, unlike Qt's, matches patterns case by case.
    QStringList patterns;
    for (const char* extension :
         {"jpg", "jpeg", "jpe", "png", "webp", "tif", "tiff", "bmp", "cr2",  "cr3",  "nef",
          "nrw", "arw",  "sr2", "dng", "orf",  "rw2", "raf",  "pef", "heic", "heif", "avif"}) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(extension);
        patterns << pattern << pattern.toUpper();
    }
    return patterns;
}

QString PhotoDialogFolder() {
    const QString last = OpenUserSettings()->value(kFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    // A folder that does not exist would be typed into the dialog's name field instead.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void RememberPhotoFolder(const QString& photo) {
    OpenUserSettings()->setValue(kFolderKey, QFileInfo(photo).absolutePath());
}

QString ChoosePhotoFile(QWidget* parent) {
    const QString filter = QCoreApplication::translate("PhotoFiles", "Photos (%1);;All files (*)")
                               .arg(PhotoNamePatterns().join(u' '));
    // An address, not a name: the desktop's own dialog gives a name that is not UTF-8 as its
    // bytes, percent-encoded.
    return LocalFileName(
        QFileDialog::getOpenFileUrl(parent, QCoreApplication::translate("PhotoFiles", "Open photo"),
                                    QUrl::fromLocalFile(PhotoDialogFolder()), filter));
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return LocalFileName(url);
    return {};
}

} // namespace quorvex

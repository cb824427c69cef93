// File name patterns for the dialog; local files out of a drag's URLs.

#include "PhotoFiles.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace quorvex {

QStringList PhotoNamePatterns() {
    QStringList patterns;
    // What the installed image plugins decode, then raw files (shown through their embedded
    // preview) and HEIC (read for its metadata only).
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    for (const char* extension : {"jpe", "cr2", "cr3", "nef", "nrw", "arw", "sr2", "dng", "orf",
                                  "rw2", "raf", "pef", "heic", "heif"})
        patterns << QStringLiteral("*.") + QString::fromLatin1(extension);
    patterns.removeDuplicates();
    return patterns;
}

QString ChoosePhotoFile(QWidget* parent) {
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter =
        QStringLiteral("Photos (%1);;All files (*)").arg(PhotoNamePatterns().join(u' '));
    const QString file =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Open photo"), folder, filter);
    if (!file.isEmpty())
        folder = QFileInfo(file).absolutePath();
    return file;
}

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace quorvex

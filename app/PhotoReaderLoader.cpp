// Loads the photo reader module with QLibrary and checks that it was built for this program.

#include "PhotoReaderLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace quorvex {

QString PhotoReaderModulePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QUORVEX_PHOTO_MODULE_FROM_PROGRAM "/quorvex-photo-reader.so"));
}

const photo::PhotoReader* LoadPhotoReader(const QString& path, QString& error) {
    // Never unloaded: the reader's functions and the values they made stay in use.
    auto* library = new QLibrary(path);
    using Entry = const photo::PhotoReader* (*)(int);
    const auto entry = reinterpret_cast<Entry>(library->resolve("quorvex_photo_reader"));
    if (!entry) {
        error = library->errorString();
        delete library;
        return nullptr;
    }
    const photo::PhotoReader* reader = entry(photo::kPhotoReaderVersion);
    if (!reader)
        error = QStringLiteral("%1 belongs to another version of the program").arg(path);
    return reader;
}

const photo::PhotoReader* InstalledPhotoReader(QString& error) {
    static QString loadError;
    static const photo::PhotoReader* const reader =
        LoadPhotoReader(PhotoReaderModulePath(), loadError);
    error = loadError;
    return reader;
}

} // namespace quorvex

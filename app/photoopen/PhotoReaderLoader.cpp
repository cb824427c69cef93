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

const photo::PhotoReader* LoadPhotoReader(QLibrary& library, QString& error) {
    // The reader's functions and the values they made stay in use until the program ends.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    using Entry = const photo::PhotoReader* (*)(int);
    const auto entry = reinterpret_cast<Entry>(library.resolve("quorvex_photo_reader"));
    if (!entry) {
        error = library.errorString();
        return nullptr;
    }
    const photo::PhotoReader* reader = entry(photo::kPhotoReaderVersion);
    if (!reader)
        error =
            QStringLiteral("%1 belongs to another version of the program").arg(library.fileName());
    return reader;
}

const photo::PhotoReader* InstalledPhotoReader(QString& error) {
    static QLibrary library(PhotoReaderModulePath());
    static QString loadError;
    static const photo::PhotoReader* const reader = LoadPhotoReader(library, loadError);
    error = loadError;
    return reader;
}

} // namespace quorvex

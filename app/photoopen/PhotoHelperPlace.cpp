// The helper's path from the program's own folder; no environment variable or search path.

#include "PhotoHelperPlace.h"

#include <QCoreApplication>
#include <QDir>

namespace quorvex {

QString InstalledPhotoHelper() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QUORVEX_HELPER_FROM_PROGRAM "/quorvex-photo-helper"));
}

} // namespace quorvex

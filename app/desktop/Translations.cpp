// The user's locale -> Qt's qtbase translation and the program's own quorvex_<language>.qm ->
// the application's translators.

#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvex {
namespace {

bool Install(QCoreApplication& application, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        // Deleted at once, since its parent would otherwise keep the empty translator until the
        // application ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

bool InstallToolkitTranslation(QCoreApplication& application) {
    return Install(application, QStringLiteral("qtbase"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString ProgramTranslationsFolder() {
    // Needs the application object to exist. cleanPath resolves any ".." in the text alone,
    // without looking at the disk.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(QUORVEX_TRANSLATIONS_FROM_PROGRAM));
}

bool InstallProgramTranslation(QCoreApplication& application, const QString& folder) {
    return Install(application, QStringLiteral("quorvex"), folder);
}

} // namespace quorvex

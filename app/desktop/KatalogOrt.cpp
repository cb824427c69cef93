// The catalogue's location: the working folder first, then the installed catalogue. The
// installed one is found from the program's own folder only (never through the environment),
// so the working folder cannot redirect it.

#include "KatalogOrt.h"

#include "Kameraliste.h"

#include <QCoreApplication>

namespace quorvex {

std::filesystem::path KatalogImArbeitsordner() {
    return kKatalogDatei;
}

std::filesystem::path KatalogPfad() {
    const std::filesystem::path local = KatalogImArbeitsordner();
    if (KatalogVorhanden(local))
        return local;
    const std::filesystem::path installed =
        (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
         QUORVEX_CATALOGUE_FROM_PROGRAM / kKatalogDatei)
            .lexically_normal();
    if (KatalogVorhanden(installed))
        return installed;
    return local;
}

} // namespace quorvex

// Link targets from the build settings.

#include "Links.h"

namespace quorvex {

QUrl HomepageUrl() {
    return QUrl(QString::fromUtf8(QUORVEX_HOMEPAGE_URL));
}

// No scheme is added here, so the setting must already carry its own.
QUrl ContactUrl() {
    return QUrl(QString::fromUtf8(QUORVEX_CONTACT_EMAIL));
}

QString HomepageText() {
    QString text = QString::fromUtf8(QUORVEX_HOMEPAGE_URL);
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        text.remove(0, scheme + 3);
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

} // namespace quorvex

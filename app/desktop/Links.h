#pragma once
// The two link targets: the project's web page and a mail to the project. Both are build
// settings (QUORVEX_HOMEPAGE_URL, QUORVEX_CONTACT_EMAIL).

#include <QString>
#include <QUrl>

namespace quorvex {

QUrl HomepageUrl();
QUrl ContactUrl();

// The web page's address as the link label shows it: without the scheme and a final "/".
QString HomepageText();

} // namespace quorvex

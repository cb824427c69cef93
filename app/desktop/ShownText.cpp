// One pass over the UTF-16 units: every character removed is in the Basic Multilingual Plane.

#include "ShownText.h"

namespace quorvex {
namespace {

bool Reorders(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool BreaksOrControls(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString ShownText(const QString& text, TLineFeeds lineFeeds) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\n' && lineFeeds == TLineFeeds::Kept)
            shown += c;
        else if (unit == u'\t')
            shown += u' ';
        else if (!BreaksOrControls(unit) && !Reorders(unit))
            shown += c;
    }
    return shown;
}

} // namespace quorvex

// One pass over the UTF-16 units: every character removed is in the Basic Multilingual Plane;
// a surrogate without its other half (FileNameText.h) is shown as the replacement character.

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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t unit = c.unicode();
        const bool paired = c.isHighSurrogate()
                                ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                : c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
        if (unit == u'\n' && lineFeeds == TLineFeeds::Kept)
            shown += c;
        else if (unit == u'\t')
            shown += u' ';
        else if (c.isSurrogate() && !paired)
            shown += QChar::ReplacementCharacter; // a byte of a name that is not UTF-8
        else if (!BreaksOrControls(unit) && !Reorders(unit))
            shown += c;
    }
    return shown;
}

} // namespace quorvex

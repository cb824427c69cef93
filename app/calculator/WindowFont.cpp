// Choosing the window's font by the captions' advance widths.

#include "WindowFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace quorvex {
namespace {

const QString kNarrowFamily = QStringLiteral("Liberation Sans Narrow");

bool Fits(const QFont& font, const std::vector<TCaption>& captions) {
    const QFontMetrics metrics(font);
    for (const TCaption& caption : captions)
        if (metrics.horizontalAdvance(caption.text) > caption.room)
            return false;
    return true;
}

} // namespace

QFont FontForCaptions(const QFont& desktopFont, const std::vector<TCaption>& captions) {
    if (Fits(desktopFont, captions))
        return desktopFont;
    QFont narrow = desktopFont;
    narrow.setFamilies(QStringList{kNarrowFamily});
    // Only when it is installed; a substitute would be no narrower.
    if (QFontInfo(narrow).family() == kNarrowFamily && Fits(narrow, captions))
        return narrow;
    QFont condensed = desktopFont;
    for (int stretch = 95; stretch >= 60; stretch -= 5) {
        condensed.setStretch(stretch);
        if (Fits(condensed, captions))
            break;
    }
    return condensed;
}

} // namespace quorvex

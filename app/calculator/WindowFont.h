#pragma once
// The window's font: the desktop's sans-serif at 8 points where every caption fits the room
// its control has in the fixed layout, otherwise the first narrower choice that makes all of
// them fit, decided by measuring each caption's advance width: the narrow sans-serif installed
// with the program (Liberation Sans Narrow), then the desktop font drawn more and more
// condensed.

#include <QFont>
#include <QString>

#include <vector>

namespace quorvex {

struct TCaption {
    QString text;
    int room = 0; // pixels available for the text
};

// The first candidate font in which every caption's advance width fits its room; the last
// (narrowest) candidate when none does.
QFont FontForCaptions(const QFont& desktopFont, const std::vector<TCaption>& captions);

} // namespace quorvex

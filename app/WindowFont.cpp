// Choosing the window's font by the captions' advance widths.

#include "WindowFont.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace quorvex {
namespace {

// Picks the first font in which every caption fits its room, trying the desktop font, then an
// installed narrow family, then ever stronger condensing. FontForCaptions does this for given
// captions; FitCaptionsToTheirRoom measures the labels and check boxes of an existing window, so
// these must already have their final sizes.
const QString kNarrowFamily = QStringLiteral("Liberation Sans Narrow");

// One caption too wide rejects the font; an equal width passes, and so does an empty list.
bool Fits(const QFont& font, const std::vector<TCaption>& captions) {
    const QFontMetrics metrics(font);
    for (const TCaption& caption : captions)
        if (metrics.horizontalAdvance(caption.text) > caption.room)
            return false;
    return true;
}

std::vector<QFont> Candidates(const QFont& desktopFont) {
    std::vector<QFont> fonts{desktopFont};
    QFont narrow = desktopFont;
    narrow.setFamilies({kNarrowFamily});
    // Only when it is installed; a substitute would be no narrower.
    if (QFontInfo(narrow).family() == kNarrowFamily)
        fonts.push_back(narrow);
    // Adds eight fonts, from 95 down to 60 percent, so the mildest condensing that fits wins.
    for (int stretch = 95; stretch >= 60; stretch -= 5) {
        QFont condensed = desktopFont;
        condensed.setStretch(stretch);
        fonts.push_back(condensed);
    }
    return fonts;
}

} // namespace

QFont FontForCaptions(const QFont& desktopFont, const std::vector<TCaption>& captions) {
    const std::vector<QFont> fonts = Candidates(desktopFont);
    for (const QFont& font : fonts)
        if (Fits(font, captions))
            return font;
    // When nothing fits, the 60 percent font is used and some caption stays wider than its room.
    return fonts.back();
}

void FitCaptionsToTheirRoom(QWidget& window) {
    std::vector<TCaption> captions;
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions.push_back({label->text(), label->contentsRect().width()});
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        const QStyle* style = box->style();
        // The text gets only what the indicator and its gap leave: a box 120 wide with 13 and 6
        // has room for 101.
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        captions.push_back({box->text(), box->width() - indicator});
    }
    const QFont font = FontForCaptions(window.font(), captions);
    window.setFont(font);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Children without a font of their own inherit the window's, so only the others need
        // setting.
        if (!child->testAttribute(Qt::WA_SetFont))
            continue;
        QFont own = font;
        // Underlining is the one attribute carried over from the child's old font.
        own.setUnderline(child->font().underline());
        child->setFont(own);
    }
}

} // namespace quorvex

// Field colours to palette colours.

#include "FieldColours.h"

#include "Contrast.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace quorvex {

// Turns the calculator's colour codes into palette colours for the edits and words the reason for
// a warning colour. SetFieldColour stores the background and a text colour readable on it, then
// calls ShowSelectionOnlyWithFocus, which takes the unfocused selection colours from those two and
// so has to run after them. The application palette is read at each call, so nothing here keeps
// colours of an earlier theme.
QColor FieldColour(TColor color) {
    switch (color) {
    case TColor::clWindow:
        return QGuiApplication::palette().color(QPalette::Base);
    case TColor::clInfoBk:
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    case TColor::clRed:
        return QColor(255, 0, 0);
    case TColor::clYellow:
        return QColor(255, 255, 0);
    }
    return QGuiApplication::palette().color(QPalette::Base);
}

// Red has one text for all fields; the field decides only the wording for yellow, and any other
// colour gives an empty string.
QString ColourReason(TFeld feld, TColor color) {
    // Spelt out in each call, so that the translation tools find the texts with their context.
    if (color == TColor::clRed)
        return QCoreApplication::translate("FieldColours",
                                           "Marked red: the value is missing, or was refused");
    if (color != TColor::clYellow)
        return {};
    if (feld == TFeld::E_Objektgr_Pix)
        return QCoreApplication::translate("FieldColours",
                                           "Doubtful: the object is wider than the whole image");
    if (feld == TFeld::E_Objektentf_m)
        return QCoreApplication::translate(
            "FieldColours", "Doubtful: a close-up, the object is less than five times the size "
                            "of its image on the sensor");
    return QCoreApplication::translate("FieldColours", "Doubtful result");
}

void SetFieldColour(QWidget& edit, TColor color) {
    const QPalette system = QGuiApplication::palette();
    const QColor background = FieldColour(color);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, background);
    // The system's text colour stays if its contrast suffices: black on red reaches 0.2626 / 0.05,
    // about 5.3. White on yellow has only about 1.07 and is replaced by black.
    palette.setColor(
        QPalette::Text,
        ReadableTextOn(background, system.color(color == TColor::clInfoBk ? QPalette::ToolTipText
                                                                          : QPalette::Text)));
    edit.setPalette(palette);
    ShowSelectionOnlyWithFocus(edit);
}

// The frame is dropped where the two backgrounds look alike, so that a result still differs from
// an input: white against (255, 255, 250) differs by 5, below the 24 that TellApart asks for.
void ShowAsResultField(QLineEdit& edit) {
    edit.setFrame(TellApart(FieldColour(TColor::clInfoBk), FieldColour(TColor::clWindow)));
}

void ShowSelectionOnlyWithFocus(QWidget& edit) {
    const QPalette system = QGuiApplication::palette();
    QPalette palette = edit.palette();
    const bool focused = edit.hasFocus();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         focused ? system.color(group, QPalette::Highlight)
                                 : palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         focused ? system.color(group, QPalette::HighlightedText)
                                 : palette.color(group, QPalette::Text));
    }
    // An unchanged palette is not set again, which spares the edit a needless palette change and
    // repaint.
    if (palette != edit.palette())
        edit.setPalette(palette);
}

} // namespace quorvex

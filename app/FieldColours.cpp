// Field colours to palette colours.

#include "FieldColours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace quorvex {

// Turns a field colour into a QColor and paints an edit's background with it; the system colours
// are looked up at each call.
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
    // A value without a case gets the normal edit background.
    return QGuiApplication::palette().color(QPalette::Base);
}

void SetFieldColour(QWidget& edit, TColor color) {
    // Starting from the edit's own palette keeps its other roles.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, FieldColour(color));
    edit.setPalette(palette);
}

} // namespace quorvex

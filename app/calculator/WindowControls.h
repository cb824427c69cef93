#pragma once
// The main window's controls, made from one table that reads like the window: name, kind,
// place, text, hint and tab position. The window finds a control again by its name.

#include "WindowFont.h"

#include <QRect>
#include <QString>

#include <vector>

class QStyle;
class QWidget;

namespace quorvex {

enum class TControlKind {
    Label,
    CameraList, // drop-down list without typing
    HiddenRows, // invisible text, kept by a hidden label
    Edit,
    ReadOnlyEdit, // skipped by Tab, takes the focus on a click, tooltip background
    Link,         // label shown as a link: blue, underlined, hand cursor
    CheckBox,     // checked
};

inline constexpr int kNoTabStop = -1;

struct TControl {
    const char* name;
    TControlKind kind;
    QRect geometry;
    QString text;
    QString hint; // lines separated by line breaks
    int tab;      // position in the tab order; kNoTabStop for labels
    // What a screen reader calls the control: the text of the label named here, or the literal.
    const char* captionLabel = nullptr;
    QString accessibleName = {};
};

// The window's controls from top to bottom.
std::vector<TControl> WindowLayout();

// The captions the user reads (labels, links, the check box) with the width each has for its
// text in the fixed layout; `style` gives the check box's indicator.
std::vector<TCaption> CaptionsOf(const std::vector<TControl>& controls, const QStyle& style);

// Makes the controls as children of `window` and sets their tab order.
void CreateControls(QWidget& window, const std::vector<TControl>& controls);

// The window's width the labels may grow to.
inline constexpr int kOuterWidth = 225;
inline constexpr int kOuterHeight = 253;

} // namespace quorvex

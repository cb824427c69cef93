// The layout table -> widgets with their names, places, texts, hints, colours and tab order.

#include "WindowControls.h"

#include "Contrast.h"
#include "FieldColours.h"
#include "Links.h"
#include "ListPopup.h"
#include "SelectionKeepingEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace quorvex {
namespace {

// The height of each row of the camera list's opened list.
constexpr int kCameraListItemHeight = 13;

// Joins the lines with a line feed between them and none after the last, so three literals give
// two breaks. Blanks at the end of a literal stay in the hint.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    return text.join(u'\n');
}

// Returns the label type rather than a plain widget because MakeLink goes on to change its palette
// and font. The parent owns the label, as it does every control made here.
QLabel* MakeLabel(QWidget& parent, const TControl& c) {
    auto* label = new QLabel(c.text, &parent);
    // By default QLabel guesses whether its text is markup; a caption such as "<--->" has to
    // appear character for character.
    label->setTextFormat(Qt::PlainText);
    // The window's font is chosen so that the caption fits this width (CaptionsOf).
    label->setGeometry(c.geometry);
    // Trimmed because captions may end in a blank, as "horiz. angel of view " does. CreateControls
    // copies this name to the control the label captions.
    label->setAccessibleName(c.text.trimmed());
    return label;
}

// Gives a label the look of a link and nothing more: no click action is attached here.
QWidget* MakeLink(QWidget& parent, const TControl& c) {
    QLabel* link = MakeLabel(parent, c);
    link->setCursor(Qt::PointingHandCursor);
    QPalette palette = link->palette();
    // The colour is worked out from the label's own background, so it follows the desktop theme
    // instead of being one fixed blue.
    palette.setColor(QPalette::WindowText, LinkColourOn(palette.color(QPalette::Window)));
    link->setPalette(palette);
    QFont font = link->font();
    // An underline adds no advance width, so the link still fits the room CaptionsOf reports for
    // it.
    font.setUnderline(true);
    link->setFont(font);
    return link;
}

QWidget* MakeEdit(QWidget& parent, const TControl& c) {
    QLineEdit* edit = new TSelectionKeepingEdit(c.text, &parent);
    edit->setGeometry(c.geometry);
    // QLineEdit stops at 32767 characters by default and cuts longer texts, those set by the
    // program included.
    edit->setMaxLength(std::numeric_limits<int>::max());
    if (c.kind == TControlKind::ReadOnlyEdit) {
        edit->setReadOnly(true);
        // Read-only edits are skipped by Tab but take the focus on a click.
        edit->setFocusPolicy(Qt::ClickFocus);
        SetFieldColour(*edit, TColor::clInfoBk);
        ShowAsResultField(*edit);
    }
    // Comes after the colouring above, because the selection of an edit without the focus is drawn
    // in that edit's background and text colours.
    ShowSelectionOnlyWithFocus(*edit);
    return edit;
}

// The list starts without entries or a model, and the text of its table row is not used.
QWidget* MakeCameraList(QWidget& parent, const TControl& c) {
    auto* list = new TDropDownList(kCameraListItemHeight, &parent);
    list->setGeometry(c.geometry);
    list->setEditable(false);
    return list;
}

QWidget* MakeHiddenRows(QWidget& parent, const TControl& c) {
    // The catalogue lives in memory and nothing shows or edits this control, so a plain-text
    // label keeps its text: a text editor would lay out its document at start-up for nobody.
    auto* rows = new QLabel(c.text, &parent);
    rows->setTextFormat(Qt::PlainText);
    rows->setGeometry(c.geometry);
    // Hidden explicitly, since showing a window also shows every child that was not hidden itself.
    rows->setVisible(false);
    return rows;
}

QWidget* MakeCheckBox(QWidget& parent, const TControl& c) {
    auto* box = new QCheckBox(c.text, &parent);
    box->setGeometry(c.geometry);
    // Set before the box is returned, so no handler can be connected yet and none hears of this
    // first state.
    box->setChecked(true);
    // Tab passes the box by even though its table row has a tab position.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Each case returns except the check box's, which leaves the switch for the last line; that way
// every path returns a control. Without a default, compilers can warn when a new kind is not
// handled.
QWidget* Make(QWidget& parent, const TControl& c) {
    switch (c.kind) {
    case TControlKind::Label:
        return MakeLabel(parent, c);
    case TControlKind::CameraList:
        return MakeCameraList(parent, c);
    case TControlKind::HiddenRows:
        return MakeHiddenRows(parent, c);
    case TControlKind::Edit:
    case TControlKind::ReadOnlyEdit:
        return MakeEdit(parent, c);
    case TControlKind::Link:
        return MakeLink(parent, c);
    case TControlKind::CheckBox:
        break;
    }
    return MakeCheckBox(parent, c);
}

} // namespace

// Row order matters: a label must stand before the control that names it as its caption, because
// CreateControls looks it up among the controls already made. Names must be unique for the same
// lookup. Tab positions are independent of row order and run from 0 to 10 without repeats.
std::vector<TControl> WindowLayout() {
    using K = TControlKind;
    // clang-format off
    return {
        {"Label1", K::Label, {8, 0, 58, 13}, "your camera", {}, kNoTabStop},
        {"CB_Kamera", K::CameraList, {8, 16, 201, 21}, {}, "choose your camera", 0, "Label1"},
        // The row list itself is kept in memory; this control only exists as the window has it.
        {"M_Kameradaten", K::HiddenRows, {8, 16, 350, 17}, "M_Kameradaten", {}, 8, nullptr,
         "camera rows"},
        {"Label2", K::Label, {8, 40, 86, 13}, "image width (pixel)", {}, kNoTabStop},
        {"Label3", K::Label, {112, 40, 84, 13}, "sensor width (mm)", {}, kNoTabStop},
        {"E_Bildbreite_Pix", K::Edit, {8, 56, 97, 21}, "E_Bildbreite_Pix",
         Lines({"full width of your image, ", "default value according ", "to camera in best ",
                "resolution, change it if ", "necessary (in pixels)"}), 1, "Label2"},
        {"E_ChipBreite", K::ReadOnlyEdit, {112, 56, 97, 21}, "E_ChipBreite",
         Lines({"width of camera sensor ", "(no edit required)"}), 6, "Label3"},
        {"Label4", K::Label, {8, 80, 92, 13}, "real foc.length (mm)", {}, kNoTabStop},
        {"Label8", K::Label, {112, 80, 82, 13}, "equiv.35mm (mm)", {}, kNoTabStop},
        {"E_Brennweite_real", K::Edit, {8, 96, 97, 21}, "100",
         Lines({"real focal length, ", "look in exif-information", "(if you use zoom lenses)"}),
         2, "Label4"},
        {"E_Brennweite_KB", K::ReadOnlyEdit, {112, 96, 97, 21}, {},
         Lines({"should be larger than 50 mm ", "for useful results "}), 9, "Label8"},
        {"Label5", K::Label, {8, 120, 80, 13}, "object size (pixel)", {}, kNoTabStop},
        {"Label9", K::Label, {112, 120, 94, 13}, "horiz. angel of view ", {}, kNoTabStop},
        {"E_Objektgr_Pix", K::Edit, {8, 136, 97, 21}, {},
         Lines({"result from calculation", "or ", "input here the size of ", "the object in ",
                "horizontal or vertical ", "direction (in pixels) ", "measured in the image"}),
         3, "Label5"},
        {"E_Bildwinkel", K::ReadOnlyEdit, {112, 136, 97, 21}, {},
         Lines({"real angel of view", "(horizontal)"}), 10, "Label9"},
        {"Label6", K::Label, {8, 160, 89, 13}, "object distance (m)", {}, kNoTabStop},
        {"Label7", K::Label, {120, 160, 67, 13}, "object size (m)", {}, kNoTabStop},
        {"E_Objektentf_m", K::Edit, {8, 176, 89, 21}, {},
         Lines({"result from calculation ", "or ", "input here the distance ",
                "to the object (in m), ", "maybe in exif recorded,", "otherwise estimate"}),
         4, "Label6"},
        {"Label10", K::Label, {97, 178, 21, 13}, "<--->", {}, kNoTabStop},
        {"E_Objektgr_m", K::Edit, {120, 176, 89, 21}, {},
         Lines({"result from calcutation ", "or ", "input here the real",
                "object size (in m)  in ", "horizontal or vertical ", "direction"}),
         5, "Label7"},
        {"Lab_Link", K::Link, {8, 200, 72, 13}, HomepageText(), "look here for new version",
         kNoTabStop, nullptr, "web site"},
        {"Lab_eMail", K::Link, {88, 200, 25, 13}, "eMail",
         "any questions or suggestions  - please  send a mail", kNoTabStop, nullptr, "eMail"},
        {"CheckBox1", K::CheckBox, {144, 200, 65, 17}, "on top ?",
         "application always in the foreground ?", 7, nullptr, "on top ?"},
    };
    // clang-format on
}

std::vector<TCaption> CaptionsOf(const std::vector<TControl>& controls, const QStyle& style) {
    std::vector<TCaption> captions;
    for (const TControl& c : controls) {
        switch (c.kind) {
        case TControlKind::Label:
        case TControlKind::Link:
            captions.push_back({c.text, c.geometry.width()});
            break;
        case TControlKind::CheckBox:
            // The indicator and the gap beside it take part of the width: a box 65 wide, in a
            // style reporting 13 and 6, leaves 46 pixels for the text. Should the rest be too
            // small for any font, FontForCaptions ends with its narrowest candidate.
            captions.push_back({c.text, c.geometry.width() -
                                            style.pixelMetric(QStyle::PM_IndicatorWidth) -
                                            style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing)});
            break;
        default:
            break;
        }
    }
    return captions;
}

void CreateControls(QWidget& window, const std::vector<TControl>& controls) {
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const TControl& c : controls) {
        QWidget* control = Make(window, c);
        // Named at once, since later rows find their caption label by this name.
        control->setObjectName(QString::fromLatin1(c.name));
        if (c.captionLabel != nullptr) {
            // The caption is the control's label for assistive technologies too.
            auto* caption = window.findChild<QLabel*>(QString::fromLatin1(c.captionLabel));
            caption->setBuddy(control);
            control->setAccessibleName(caption->accessibleName());
        } else if (!c.accessibleName.isEmpty())
            control->setAccessibleName(c.accessibleName);
        if (!c.hint.isEmpty())
            control->setToolTip(c.hint);
        if (c.tab != kNoTabStop)
            tabOrder.emplace_back(c.tab, control);
    }
    // Pairs sort by tab position first. The pointer only decides between equal positions, whose
    // order could then differ from run to run, so positions should stay distinct.
    std::sort(tabOrder.begin(), tabOrder.end());
    // Links each control to the one before it, in ascending order as setTabOrder requires:
    // CB_Kamera (0) to E_Bildbreite_Pix (1), then on to E_Brennweite_real (2). With fewer than two
    // entries nothing is linked.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

} // namespace quorvex

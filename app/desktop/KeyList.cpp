// Keys.h and the controls' own keys -> sections of key and what it does -> the box's table.

#include "KeyList.h"

#include "Keys.h"

#include <QCoreApplication>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct TKeyListTexts {
    // Gives the struct a static tr() whose lookups use the context "KeyList" together with the
    // source text. Renaming the context leaves existing translations unmatched, and the box then
    // falls back to the texts as written here.
    Q_DECLARE_TR_FUNCTIONS(KeyList)
};

} // namespace

// Callers pass the constants of Keys.h directly: a QKeyCombination or a StandardKey converts to
// the parameter's type. A standard key without a binding on this platform becomes an empty
// sequence, and so an empty text.
QString KeyText(const QKeySequence& key) {
    // NativeText is for display only: it may be translated, so the result is not a form to store
    // or to compare with.
    return key.toString(QKeySequence::NativeText);
}

QString WithKey(const QString& text, const QKeySequence& key) {
    // Both markers are replaced in one call, so a "%2" that happens to stand in the text is left
    // as it is and not filled with the key.
    return QStringLiteral("%1 (%2)").arg(text, KeyText(key));
}

// Builds the list anew at each call, so its texts are in the language installed at that moment. A
// key added to Keys.h appears in the box only once it has a row here.
std::vector<TKeyListSection> KeyList() {
    const auto k = [](const QKeySequence& key) { return KeyText(key); };
    const auto either = [&](const QKeySequence& one, const QKeySequence& other) {
        // The joining word is translated with its markers, so a language can order the two keys
        // its own way. In English, kKeyMenu and kKeyMenuAlternative give "Menu or Shift+F10".
        return TKeyListTexts::tr("%1 or %2").arg(k(one), k(other));
    };
    // Sections and rows appear in the box in the order written here, as KeyListHtml does not sort.
    // Rows built from a constant follow a changed binding by themselves; those with the keys
    // spelled out, such as the mouse and arrow rows, have to be edited by hand. A command that
    // both windows offer needs a row in each section.
    return {
        {TKeyListTexts::tr("Both windows"),
         {
             {k(kKeyHelp), TKeyListTexts::tr("Open the user guide")},
             {either(kKeyMenu, kKeyMenuAlternative), TKeyListTexts::tr("Open the window's menu")},
         }},
        {TKeyListTexts::tr("Calculator"),
         {
             {TKeyListTexts::tr("Tab, Shift+Tab"),
              TKeyListTexts::tr("Next or previous input field")},
             {k(Qt::Key_Enter), TKeyListTexts::tr("Compute from the field, the focus stays in it")},
             {TKeyListTexts::tr("Arrow keys, Page Up, Page Down, Home, End"),
              TKeyListTexts::tr("Choose a camera while the camera list has the focus")},
             {k(kKeyFindCamera), TKeyListTexts::tr("Find a camera by typing part of its name")},
             {k(kKeyOpenPhoto), TKeyListTexts::tr("Open a photo")},
             {k(kKeyShowPhoto), TKeyListTexts::tr("Show the photo window again")},
             {k(kKeyExactGeometry), TKeyListTexts::tr("Exact geometry on or off")},
             {k(kKeyStayOnTop),
              TKeyListTexts::tr("Keep the calculator on top on or off (\"on top ?\")")},
             {k(kKeyWebSite), TKeyListTexts::tr("Open the web site")},
             {k(kKeyMail), TKeyListTexts::tr("Write an e-mail")},
         }},
        {TKeyListTexts::tr("Photo window"),
         {
             {TKeyListTexts::tr("Mouse: drag"),
              TKeyListTexts::tr("Draw the line to measure, or move one of its ends")},
             {k(Qt::Key_Tab), TKeyListTexts::tr("Select the other end of the line")},
             {TKeyListTexts::tr("Arrow keys"),
              TKeyListTexts::tr("Move the selected end by one pixel")},
             {TKeyListTexts::tr("Shift+Arrow keys"),
              TKeyListTexts::tr("Move the selected end by ten pixels")},
             {either(Qt::Key_Return, Qt::Key_Enter),
              TKeyListTexts::tr("Use the length in the calculator")},
             {k(kKeySizeMode), TKeyListTexts::tr("Measure the object's size")},
             {k(kKeyDistanceMode), TKeyListTexts::tr("Measure the object's distance")},
             {k(kKeyOpenPhoto), TKeyListTexts::tr("Open a photo")},
             {k(kKeyFindCamera), TKeyListTexts::tr("Find a camera in the calculator")},
             {k(kKeySaveMeasuredPhoto),
              TKeyListTexts::tr("Save the photo with its measurements drawn in")},
             {k(kKeySaveMeasurements), TKeyListTexts::tr("Save the measurements as CSV")},
             {k(kKeyExactGeometry),
              TKeyListTexts::tr("Exact geometry on or off; where it is offered, switch "
                                "to it")},
             {k(kKeyCopyList), TKeyListTexts::tr("Copy the measurements as text")},
             {k(kKeyCopyCsv), TKeyListTexts::tr("Copy the measurements as CSV")},
             {k(kKeyUpdateRow),
              TKeyListTexts::tr("Replace the chosen measurement with the line shown")},
             {k(kKeyCorrectDistortion), TKeyListTexts::tr("Lens distortion correction on or off")},
             {k(kKeyDeleteMeasurement), TKeyListTexts::tr("Delete the chosen measurement")},
             {k(kKeyUndo), TKeyListTexts::tr("Undo the last change of the measurements")},
             {either(kKeyZoomIn, kKeyZoomInPlain), TKeyListTexts::tr("Zoom in")},
             {either(kKeyZoomOut, kKeyZoomOutPlain), TKeyListTexts::tr("Zoom out")},
             {k(kKeyActualSize), TKeyListTexts::tr("Show the photo at 100 %")},
             {k(kKeyFit), TKeyListTexts::tr("Show the whole photo")},
             {TKeyListTexts::tr("Mouse wheel"), TKeyListTexts::tr("Zoom at the pointer")},
             {TKeyListTexts::tr("Space+drag"), TKeyListTexts::tr("Move the photo")},
             {TKeyListTexts::tr("Ctrl+Tab, Ctrl+Shift+Tab"),
              TKeyListTexts::tr("Leave the photo for the side panel")},
             {k(Qt::Key_Escape), TKeyListTexts::tr("Cancel the drag, or close the window")},
         }},
    };
}

// Returns a fragment without an enclosing document. No sections give an empty string; a section
// without entries still gets its heading and an empty table.
QString KeyListHtml(const std::vector<TKeyListSection>& sections) {
    QString html;
    for (const TKeyListSection& section : sections) {
        html += QStringLiteral("<h3>%1</h3><table cellspacing=\"0\" cellpadding=\"3\">")
                    .arg(section.title.toHtmlEscaped());
        // Keys and descriptions are plain text, perhaps translated, so they are escaped before
        // they go between the tags: the quotes around "on top ?" become &quot; and a "<" would
        // show as itself instead of opening a tag.
        for (const TKeyListEntry& entry : section.entries)
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(entry.keys.toHtmlEscaped(), entry.what.toHtmlEscaped());
        html += QStringLiteral("</table>");
    }
    return html;
}

} // namespace quorvex

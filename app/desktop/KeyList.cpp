// Keys.h and the controls' own keys -> sections of key and what it does -> the box's table.

#include "KeyList.h"

#include "Keys.h"

#include <QCoreApplication>

namespace quorvex {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("KeyList", text);
}

} // namespace

QString KeyText(const QKeySequence& key) {
    return key.toString(QKeySequence::NativeText);
}

QString WithKey(const QString& text, const QKeySequence& key) {
    return QStringLiteral("%1 (%2)").arg(text, KeyText(key));
}

std::vector<TKeyListSection> KeyList() {
    const auto k = [](const QKeySequence& key) { return KeyText(key); };
    const auto either = [&](const QKeySequence& one, const QKeySequence& other) {
        return Tr("%1 or %2").arg(k(one), k(other));
    };
    return {
        {Tr("Both windows"),
         {
             {k(kKeyHelp), Tr("Open the user guide")},
             {either(kKeyMenu, kKeyMenuAlternative), Tr("Open the window's menu")},
         }},
        {Tr("Calculator"),
         {
             {Tr("Tab, Shift+Tab"), Tr("Next or previous input field")},
             {k(Qt::Key_Enter), Tr("Compute from the field, the focus stays in it")},
             {Tr("Arrow keys, Page Up, Page Down, Home, End"),
              Tr("Choose a camera while the camera list has the focus")},
             {k(kKeyFindCamera), Tr("Find a camera by typing part of its name")},
             {k(kKeyOpenPhoto), Tr("Open a photo")},
             {k(kKeyShowPhoto), Tr("Show the photo window again")},
             {k(kKeyExactGeometry), Tr("Exact geometry on or off")},
             {k(kKeyStayOnTop), Tr("Keep the calculator on top on or off (\"on top ?\")")},
             {k(kKeyWebSite), Tr("Open the web site")},
             {k(kKeyMail), Tr("Write an e-mail")},
         }},
        {Tr("Photo window"),
         {
             {Tr("Mouse: drag"), Tr("Draw the line to measure, or move one of its ends")},
             {k(Qt::Key_Tab), Tr("Select the other end of the line")},
             {Tr("Arrow keys"), Tr("Move the selected end by one pixel")},
             {Tr("Shift+Arrow keys"), Tr("Move the selected end by ten pixels")},
             {either(Qt::Key_Return, Qt::Key_Enter), Tr("Use the length in the calculator")},
             {k(kKeySizeMode), Tr("Measure the object's size")},
             {k(kKeyDistanceMode), Tr("Measure the object's distance")},
             {k(kKeyOpenPhoto), Tr("Open a photo")},
             {k(kKeyFindCamera), Tr("Find a camera in the calculator")},
             {k(kKeySaveMeasuredPhoto), Tr("Save the photo with its measurements drawn in")},
             {k(kKeySaveMeasurements), Tr("Save the measurements as CSV")},
             {k(kKeyExactGeometry), Tr("Exact geometry on or off; where it is offered, switch "
                                       "to it")},
             {k(kKeyCopyList), Tr("Copy the measurements as text")},
             {k(kKeyCopyCsv), Tr("Copy the measurements as CSV")},
             {k(kKeyUpdateRow), Tr("Replace the chosen measurement with the line shown")},
             {k(kKeyCorrectDistortion), Tr("Lens distortion correction on or off")},
             {k(kKeyDeleteMeasurement), Tr("Delete the chosen measurement")},
             {k(kKeyUndo), Tr("Undo the last change of the measurements")},
             {either(kKeyZoomIn, kKeyZoomInPlain), Tr("Zoom in")},
             {either(kKeyZoomOut, kKeyZoomOutPlain), Tr("Zoom out")},
             {k(kKeyActualSize), Tr("Show the photo at 100 %")},
             {k(kKeyFit), Tr("Show the whole photo")},
             {Tr("Mouse wheel"), Tr("Zoom at the pointer")},
             {Tr("Space+drag"), Tr("Move the photo")},
             {Tr("Ctrl+Tab, Ctrl+Shift+Tab"), Tr("Leave the photo for the side panel")},
             {k(Qt::Key_Escape), Tr("Cancel the drag, or close the window")},
         }},
    };
}

QString KeyListHtml(const std::vector<TKeyListSection>& sections) {
    QString html;
    for (const TKeyListSection& section : sections) {
        html += QStringLiteral("<h3>%1</h3><table cellspacing=\"0\" cellpadding=\"3\">")
                    .arg(section.title.toHtmlEscaped());
        for (const TKeyListEntry& entry : section.entries)
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(entry.keys.toHtmlEscaped(), entry.what.toHtmlEscaped());
        html += QStringLiteral("</table>");
    }
    return html;
}

} // namespace quorvex

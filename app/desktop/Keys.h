#pragma once
// The program's own keys, each defined once: the windows bind them from here, and the tooltips
// and the list of keyboard shortcuts (KeyList.h) show them from here.

#include <QKeyCombination>
#include <QKeySequence>

namespace quorvex {

// Both windows.
inline constexpr QKeyCombination kKeyHelp{Qt::Key_F1};
// The window's context menu from the keyboard, wherever the focus is in the window.
inline constexpr QKeyCombination kKeyMenu{Qt::Key_Menu};
inline constexpr QKeyCombination kKeyMenuAlternative = Qt::SHIFT | Qt::Key_F10;
// Exact geometry on or off in the calculator; in the photo window, the offer to switch to it.
inline constexpr QKeyCombination kKeyExactGeometry = Qt::CTRL | Qt::Key_E;

// The calculator.
inline constexpr QKeySequence::StandardKey kKeyOpenPhoto = QKeySequence::Open;
inline constexpr QKeyCombination kKeyShowPhoto = Qt::CTRL | Qt::Key_M;
inline constexpr QKeySequence::StandardKey kKeyFindCamera = QKeySequence::Find;
inline constexpr QKeyCombination kKeyStayOnTop = Qt::CTRL | Qt::Key_T;
inline constexpr QKeyCombination kKeyWebSite = Qt::CTRL | Qt::Key_L;
inline constexpr QKeyCombination kKeyMail = Qt::CTRL | Qt::SHIFT | Qt::Key_L;

// The photo window; also Open, Find camera and Exact geometry, as in the calculator.
inline constexpr QKeySequence::StandardKey kKeySaveMeasuredPhoto = QKeySequence::Save;
inline constexpr QKeyCombination kKeySaveMeasurements = Qt::CTRL | Qt::SHIFT | Qt::Key_S;
inline constexpr QKeyCombination kKeySizeMode = Qt::CTRL | Qt::Key_1;
inline constexpr QKeyCombination kKeyDistanceMode = Qt::CTRL | Qt::Key_2;
inline constexpr QKeyCombination kKeyCopyList = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
inline constexpr QKeyCombination kKeyCopyCsv = Qt::CTRL | Qt::ALT | Qt::Key_C;
inline constexpr QKeyCombination kKeyUpdateRow = Qt::CTRL | Qt::Key_U;
inline constexpr QKeyCombination kKeyCorrectDistortion = Qt::CTRL | Qt::Key_D;
inline constexpr QKeySequence::StandardKey kKeyDeleteMeasurement = QKeySequence::Delete;
inline constexpr QKeySequence::StandardKey kKeyUndo = QKeySequence::Undo;
inline constexpr QKeySequence::StandardKey kKeyZoomIn = QKeySequence::ZoomIn;
inline constexpr QKeySequence::StandardKey kKeyZoomOut = QKeySequence::ZoomOut;
// Without Ctrl, as on the keypad; 1 and 0 beside them show the photo at 100 % and whole.
inline constexpr QKeyCombination kKeyZoomInPlain{Qt::Key_Plus};
inline constexpr QKeyCombination kKeyZoomOutPlain{Qt::Key_Minus};
inline constexpr QKeyCombination kKeyActualSize{Qt::Key_1};
inline constexpr QKeyCombination kKeyFit{Qt::Key_0};

// A key as the user reads it, in the desktop's notation and language; the first of a standard
// key's bindings.
QString KeyText(const QKeySequence& key);
// "text (key)": a tooltip that names its command's key.
QString WithKey(const QString& text, const QKeySequence& key);

} // namespace quorvex

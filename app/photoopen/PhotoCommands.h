#pragma once
// The calculator window's ways to open a photo and to bring back the photo window: dropping a
// file on the window, Ctrl+O, Ctrl+M, and the context menu of the window's background, which
// also holds the choice of exact geometry (GeometryChoice.h).
//
// Data flow: each way ends in a command of TPhotoOpener. Drops are caught before the window's
// edits see them, so a dropped photo is opened instead of its path being typed into a field.

#include <QString>

class QWidget;

namespace quorvex {

class TPhotoOpener;
class TPhotoWindow;

// The menu items in English; PhotoCommandText gives them in the user's language.
inline constexpr const char* kOpenPhotoText = QT_TRANSLATE_NOOP("PhotoCommands", "Open photo…");
inline constexpr const char* kMeasureInPhotoText =
    QT_TRANSLATE_NOOP("PhotoCommands", "Measure in photo…");

inline constexpr const char* kSaveMeasuredPhotoText =
    QT_TRANSLATE_NOOP("PhotoCommands", "Save measured photo…");
inline constexpr const char* kSaveMeasurementsText =
    QT_TRANSLATE_NOOP("PhotoCommands", "Save measurements…");
inline constexpr const char* kFindCameraText = QT_TRANSLATE_NOOP("PhotoCommands", "Find camera…");
QString PhotoCommandText(const char* text);

void BindPhotoCommands(QWidget& window, TPhotoOpener& opener);
// The photo window's commands, in its context menu and on the calculator's keys: Open photo,
// Find camera, Save measured photo, Save measurements, Exact geometry; drops.
void BindPhotoWindowCommands(TPhotoWindow& window, TPhotoOpener& opener);
// Opens a photo file dropped anywhere on `window` (the calculator, the photo window).
void AcceptPhotoDrops(QWidget& window, TPhotoOpener& opener);

} // namespace quorvex

#pragma once
// Measuring in the photo window against the calculator: the mode of each line, the live result
// line, and Enter.
//
// Data flow: the photo window's line, its mode toggle, the calculator's fields and the choice
// of geometry each trigger a preview (Measuring.h) of what Enter will compute, whose text
// (ResultText.h) the window shows with, where the formula is off, the offer of exact geometry.
// A new line gets its mode from whether the user typed the object size (m) since the last
// measurement; moving an end keeps the line's mode. Enter writes the length through the
// calculator's rule in that mode, unless the mode lacks its value, and records the measurement
// in the window's list; an entry picked there (or brought back by Ctrl+Z) is shown again with
// its mode, to adjust. A line is measured between its ends as TDistortionCorrection corrects
// them for the lens's distortion.

#include "FeldRechner.h"
#include "Measuring.h"

#include <QLineF>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

namespace quorvex {

class TDistortionCorrection;
class TGeometryChoice;
struct TMeasuredLine;
struct TMeasurementEntry;
class TPhotoWindow;

class TPhotoMeasuring final : public QObject {
    Q_OBJECT

  public:
    using TGuard = std::function<void(const std::function<void()>&)>;

    // Lives as long as `window`; `calculatorWindow` holds the calculator's edits.
    TPhotoMeasuring(TPhotoWindow& window, TFeldRechner& rechner, TGeometryChoice& geometry,
                    QWidget& calculatorWindow, TGuard guarded);

    // A new photo: no line, and no size typed for it yet.
    void PhotoOpened();
    // The lens distortion the lines are corrected for; it outlives this.
    void UseDistortion(TDistortionCorrection& distortion);

  private:
    void LineChanged();
    void NewLine();
    void ShowEntry(const TMeasurementEntry& entry);
    void Accept(double pixels);
    void Refresh();
    // The line's length as Enter takes it, with the correction's note.
    TMeasuredLine Measured() const;

    TPhotoWindow& window_;
    TFeldRechner& rechner_;
    TGeometryChoice& geometry_;
    TGuard guarded_;
    TDistortionCorrection* distortion_ = nullptr;
    QTimer refresh_; // one refresh for all the fields one rule rewrites
    bool sizeTyped_ = false;
    std::optional<QLineF> line_;
};

} // namespace quorvex

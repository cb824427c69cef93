#pragma once
// Measuring in the photo window against the calculator: the mode of each line, the live result
// line, Enter and "Update row".
//
// Data flow: the photo window's line, its mode toggle, the calculator's fields (TFieldSignals)
// and the choice of geometry each trigger a preview (Measuring.h) of what Enter will compute,
// whose text (ResultText.h) the window shows with, where the formula is off, the offer of exact
// geometry. The mode, the line and whether the user typed the object size are the session's
// (TMeasuringState): a new line gets its mode from that typing; moving an end keeps the line's
// mode. Enter writes the length through the calculator's rule in that mode, unless the mode
// lacks its value, and adds a row to the session's measurements, or replaces the row being
// edited after a click on it; "Update row" replaces the selected row. A row picked in the list
// (or brought back by Ctrl+Z) is shown again with its mode, to adjust. A line is measured
// between its ends as TDistortionCorrection corrects them for the lens's distortion.

#include "FeldRechner.h"
#include "MeasurementLog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace quorvex {

class TDistortionCorrection;
class TFieldSignals;
class TGeometryChoice;
class TPhotoSession;
class TPhotoWindow;
struct TMeasuredLine;

// What the calculator holds now for a measurement: the camera, the image and sensor widths,
// the real focal length and the distance, with the distance's source in words (kept in English:
// the CSV is data, the measured photo's caption translates it).
TMeasurementContext CalculatorContext(const TMesswerte& m, QString camera, QString distanceSource);

class TPhotoMeasuring final : public QObject {
    Q_OBJECT

  public:
    using TGuard = std::function<void(const std::function<void()>&)>;

    // Lives as long as `window`.
    TPhotoMeasuring(TPhotoWindow& window, TFeldRechner& rechner, TGeometryChoice& geometry,
                    TFieldSignals& fields, TGuard guarded, std::function<QString()> cameraName);

    // The photo the window now shows: its measurements in the list, no line yet.
    void Bind(TPhotoSession& session);
    // The lens distortion the lines are corrected for; it outlives this.
    void UseDistortion(TDistortionCorrection& distortion);

  private:
    void LineChanged();
    void NewLine();
    void ShowRow(int row);
    // Enter: adds a row, or replaces the one being edited; `row`: replaces that row.
    void Measure(std::optional<int> row = std::nullopt);
    void Refresh();
    // What the calculator measured with, as Enter left it.
    TMeasurementContext Context(TMeasureMode mode) const;
    // Where the object may stand beside the distance the calculator shows (DistanceSpreadChoice.h).
    std::optional<TDistanceSpread> Spread() const;
    // The line's length as Enter takes it, with the correction's note.
    TMeasuredLine Measured() const;

    TPhotoWindow& window_;
    TFeldRechner& rechner_;
    TGeometryChoice& geometry_;
    TGuard guarded_;
    std::function<QString()> cameraName_;
    TDistortionCorrection* distortion_ = nullptr;
    QTimer refresh_; // one refresh for all the fields one rule rewrites
    QPointer<TPhotoSession> session_;
};

} // namespace quorvex

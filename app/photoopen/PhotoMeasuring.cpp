// Line, mode, fields, geometry -> preview -> result line; Enter -> the rule in the line's mode,
// and a row of the session's measurements.

#include "PhotoMeasuring.h"

#include "DistanceSpreadChoice.h"
#include "DistortionCorrection.h"
#include "FeldRechner.h"
#include "FieldSignals.h"
#include "GeometryChoice.h"
#include "KeptValues.h"
#include "MeasureControls.h"
#include "MeasureView.h"
#include "MeasurementList.h"
#include "PhotoSession.h"
#include "PhotoWindow.h"
#include "ResultText.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <utility>

namespace quorvex {

// Turns the line drawn over the photo into a previewed result and, once accepted, into a
// calculator computation and a row in the session's log. The constructor wires the signals, and
// nearly every path ends in Refresh, directly or through a timer. What belongs to the current line
// (its mode, the edited row, whether a size was typed) lives in the bound session, so the handlers
// leave it alone until Bind has run. Measure and Refresh take their length from Measured and their
// preview from PreviewMeasurement, so Enter starts from the same inputs as the result line.
TPhotoMeasuring::TPhotoMeasuring(TPhotoWindow& window, TFeldRechner& rechner,
                                 TGeometryChoice& geometry, TFieldSignals& fields, TGuard guarded,
                                 std::function<QString()> cameraName)
    : QObject(&window), window_(window), rechner_(rechner), geometry_(geometry),
      guarded_(std::move(guarded)), cameraName_(std::move(cameraName)) {
    // Starting a running timer restarts it, so a burst of field changes gives one Refresh once
    // control is back in the event loop, not one on half-rewritten fields.
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &TPhotoMeasuring::Refresh);
    connect(window.View(), &TMeasureView::LineChanged, this, &TPhotoMeasuring::LineChanged);
    connect(window.View(), &TMeasureView::LineStarted, this, &TPhotoMeasuring::NewLine);
    connect(window.Measurements(), &TMeasurementList::RowChosen, this, &TPhotoMeasuring::ShowRow);
    connect(window.Measurements(), &TMeasurementList::UpdateRequested, this, [this] {
        // Selected() is negative without a selection. Passed on, -1 would count as a given row in
        // Measure and end in adding a new one.
        if (session_ && window_.Length() && session_->Measurements().Selected() >= 0)
            Measure(session_->Measurements().Selected());
    });
    // Called without a row, Measure falls back on the session's editedRow.
    connect(&window, &TPhotoWindow::LengthAccepted, this, [this] { Measure(); });
    TMeasureControls* controls = window.Controls();
    connect(controls, &TMeasureControls::ModeChosen, this, [this](TMeasureMode mode) {
        if (session_)
            session_->Measuring().mode = mode;
        Refresh();
    });
    connect(controls, &TMeasureControls::ExactChosen, this,
            [this] { geometry_.Choose(TGeometry::Exact); });
    // The key toggles, while ExactChosen only switches to exact. Neither refreshes here: the
    // geometry's Changed signal does that.
    connect(controls, &TMeasureControls::ExactKeyPressed, this, [this] {
        geometry_.Choose(rechner_.Geometry() == TGeometry::Exact ? TGeometry::Formula
                                                                 : TGeometry::Exact);
    });
    // While a kept value remains, Measure computes nothing and Refresh shows the kept values in
    // place of a result. This confirms all three at once.
    connect(controls, &TMeasureControls::KeepChosen, this, [this] {
        if (session_)
            session_->Confirm({.camera = true, .focalLength = true, .imageWidth = true});
        Refresh();
    });
    connect(&geometry, &TGeometryChoice::Changed, this, &TPhotoMeasuring::Refresh);
    connect(&fields, &TFieldSignals::Changed, &refresh_, qOverload<>(&QTimer::start));
    // Only the user's typing counts as a size for the next new line, not a rule's result.
    connect(&fields, &TFieldSignals::Typed, this, [this](TFeld feld) {
        if (!session_)
            return;
        if (feld == TFeld::E_Objektgr_m)
            session_->Measuring().sizeTyped = true;
        // A value typed for this photo is this photo's.
        session_->Confirm(
            {.camera = feld == TFeld::E_ChipBreite,
             .focalLength = feld == TFeld::E_Brennweite_real || feld == TFeld::E_Brennweite_KB,
             .imageWidth = feld == TFeld::E_Bildbreite_Pix});
    });
    // A camera picked loads its row's image width too.
    connect(&fields, &TFieldSignals::CameraPicked, this, [this] {
        if (session_)
            session_->Confirm({.camera = true, .imageWidth = true});
        refresh_.start();
    });
}

void TPhotoMeasuring::Bind(TPhotoSession& session) {
    session_ = &session;
    // The reset also applies to a session shown before; its log stays. With no line stored,
    // LineChanged takes the next line as new.
    session.Measuring() = {};
    window_.Controls()->SetMode(session.Measuring().mode);
    window_.Measurements()->ShowLog(&session.Measurements());
    Refresh();
}

// Until this is called, Measured uses the line's plain length. Call it once, as each call adds
// another connection.
void TPhotoMeasuring::UseDistortion(TDistortionCorrection& distortion) {
    distortion_ = &distortion;
    connect(&distortion, &TDistortionCorrection::Changed, this, &TPhotoMeasuring::Refresh);
}

TMeasuredLine TPhotoMeasuring::Measured() const {
    const std::optional<QLineF> line = window_.View()->Line();
    if (!line)
        return {};
    // Uncorrected, a line from (0, 0) to (300, 400) measures 500, with no note.
    if (!distortion_)
        return {line->length(), std::nullopt, {}, true};
    return distortion_->Measure(*line);
}

void TPhotoMeasuring::LineChanged() {
    if (!session_)
        return;
    const std::optional<QLineF> line = window_.View()->Line();
    // The first line of a photo is new; later ones announce themselves (LineStarted), and
    // anything else adjusts the line there is.
    if (line && !session_->Measuring().line)
        NewLine();
    // Stored only after the test above, which knows a first line by none being stored. A removed
    // line stores nothing, so the one after it is new again.
    session_->Measuring().line = line;
    Refresh();
}

void TPhotoMeasuring::NewLine() {
    if (!session_)
        return;
    TMeasuringState& state = session_->Measuring();
    state.mode = ModeForNewLine(state.sizeTyped);
    // Drops the row being edited, so that Enter on the new line adds a row instead of overwriting
    // the old one.
    state.editedRow = -1;
    window_.Controls()->SetMode(state.mode);
    session_->Measurements().Select(-1);
}

void TPhotoMeasuring::ShowRow(int row) {
    if (!session_ || row < 0 || row >= int(session_->Measurements().Entries().size()))
        return;
    // A copy, so the entry stays intact whatever the log does while the calls below run their
    // handlers.
    const TMeasurementEntry entry = session_->Measurements().Entries()[std::size_t(row)];
    TMeasuringState& state = session_->Measuring();
    state.mode = entry.mode;
    state.editedRow = row;
    // The line is the row's before the view reports it, so that it counts as adjusted, not new.
    state.line = entry.line;
    window_.Controls()->SetMode(entry.mode);
    window_.View()->SetLine(entry.line.p1(), entry.line.p2());
    Refresh();
}

void TPhotoMeasuring::Measure(std::optional<int> row) {
    // The negated comparison below turns away NaN as well as zero and negative lengths.
    const TMeasuredLine measured = Measured();
    if (!session_ || !measured.measurable || !(measured.pixels > 0))
        return;
    const double pixels = measured.pixels;
    TMeasuringState& state = session_->Measuring();
    const TMeasureMode mode = state.mode;
    // Taken before the rule runs, because accepting writes to the calculator's fields and the
    // stored spread has to be the one previewed.
    const TMeasurement preview = PreviewMeasurement(rechner_, pixels, mode, Spread());
    if (!session_->Kept().Any() && preview.missing == TPixelRuleResult::Nothing) {
        // Stays empty when an error leaves the guarded call early, which is how a failed rule is
        // told from a result.
        std::optional<TPixelSlip> result;
        guarded_([&] { result = AcceptMeasurement(rechner_, pixels, mode); });
        if (!session_)
            return; // a box the rule showed ran the event loop, and another photo came
        state.sizeTyped = false;
        if (!result)
            return Refresh();
        // The list keeps what the calculator computed, the number the result line showed, and
        // the values it was computed with.
        const TMeasurementEntry entry{*window_.View()->Line(), mode, *result, Context(mode),
                                      preview.spread};
        // An explicit row wins over the edited one. After a click on row 2, Enter replaces row 2
        // and clears editedRow, so the next Enter adds a row.
        const int replaced = row ? *row : state.editedRow;
        TMeasurementLog& log = session_->Measurements();
        if (replaced >= 0)
            log.Replace(replaced, entry);
        else
            log.Add(entry);
        // Measured: a further Enter is a further row.
        state.editedRow = -1;
    }
    Refresh();
}

std::optional<TDistanceSpread> TPhotoMeasuring::Spread() const {
    return session_ ? DistanceSpreadOf(session_->Facts(), rechner_.PeekInputs()) : std::nullopt;
}

TMeasurementContext CalculatorContext(const TMesswerte& m, QString camera, QString distanceSource) {
    return {std::move(camera), m.Bildbreite_Pix, m.ChipBreite,
            m.Brennweite_real, m.Objektentf_m,   std::move(distanceSource)};
}

// Needs a bound session, which Measure has checked, and runs after the rule, so the values include
// its result.
TMeasurementContext TPhotoMeasuring::Context(TMeasureMode mode) const {
    const TMesswerte& m = rechner_.Messwerte;
    const photo::PhotoRecord& record = session_->Facts().record;
    const char* source = QT_TRANSLATE_NOOP("MeasuredPhoto", "the calculator");
    // In distance mode the distance is itself the result. Otherwise it counts as the photo's
    // within half a millimetre: for 2.5 m recorded, 2.5004 is "the photo" and 2.501 "the
    // calculator".
    if (mode == TMeasureMode::Distance)
        source = QT_TRANSLATE_NOOP("MeasuredPhoto", "measured");
    else if (record.distance && std::abs(record.distance->metres - m.Objektentf_m) < 0.0005)
        source = QT_TRANSLATE_NOOP("MeasuredPhoto", "the photo");
    return CalculatorContext(m, cameraName_ ? cameraName_() : QString(),
                             QString::fromLatin1(source));
}

void TPhotoMeasuring::Refresh() {
    // This run covers whatever a pending timer was started for.
    refresh_.stop();
    const TMeasuredLine measured = Measured();
    window_.Measurements()->SetUpdatable(window_.Length().has_value() && measured.measurable);
    const QString kept = session_ ? KeptValuesLine(session_->Kept()) : QString();
    window_.Controls()->OfferKeep(kept.isEmpty() ? QString() : KeepValuesText());
    // A line of zero length counts as not drawn, so its result line is empty.
    const bool drawn = window_.Length() && *window_.Length() > 0;
    // The order decides the text: nothing without a session or line, then the kept values, then
    // the note on why the line cannot be measured.
    if (!session_ || !drawn || !kept.isEmpty() || !measured.measurable) {
        window_.SetResultLine(!session_ || !drawn ? QString()
                              : !kept.isEmpty()   ? kept
                                                  : measured.note);
        // Withdraws an offer left from an earlier preview.
        window_.Controls()->OfferExactGeometry(false);
        return;
    }
    const TResultText text = MeasurementResultText(
        PreviewMeasurement(rechner_, measured.pixels, session_->Measuring().mode, Spread()),
        QLocale());
    // A measurable line can still carry a correction note, which goes on a second line below the
    // result.
    window_.SetResultLine(measured.note.isEmpty() ? text.line
                                                  : text.line + QLatin1Char('\n') + measured.note);
    window_.Controls()->OfferExactGeometry(text.offerExact);
}

} // namespace quorvex

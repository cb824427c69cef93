// Line, mode, fields, geometry -> preview -> result line; Enter -> the rule in the line's mode.

#include "PhotoMeasuring.h"

#include "DistortionCorrection.h"
#include "FeldRechner.h"
#include "GeometryChoice.h"
#include "MeasureControls.h"
#include "MeasureView.h"
#include "MeasurementList.h"
#include "PhotoWindow.h"
#include "ResultText.h"

#include <QLineEdit>
#include <QLocale>

namespace quorvex {

TPhotoMeasuring::TPhotoMeasuring(TPhotoWindow& window, TFeldRechner& rechner,
                                 TGeometryChoice& geometry, QWidget& calculatorWindow,
                                 TGuard guarded)
    : QObject(&window), window_(window), rechner_(rechner), geometry_(geometry),
      guarded_(std::move(guarded)) {
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &TPhotoMeasuring::Refresh);
    connect(window.View(), &TMeasureView::LineChanged, this, &TPhotoMeasuring::LineChanged);
    connect(window.View(), &TMeasureView::LineStarted, this, &TPhotoMeasuring::NewLine);
    connect(window.Measurements(), &TMeasurementList::EntryChosen, this,
            &TPhotoMeasuring::ShowEntry);
    connect(&window, &TPhotoWindow::LengthAccepted, this, &TPhotoMeasuring::Accept);
    TMeasureControls* controls = window.Controls();
    connect(controls, &TMeasureControls::ModeChosen, this, &TPhotoMeasuring::Refresh);
    connect(controls, &TMeasureControls::ExactChosen, this,
            [this] { geometry_.Choose(TGeometry::Exact); });
    connect(&geometry, &TGeometryChoice::Changed, this, &TPhotoMeasuring::Refresh);
    for (QLineEdit* edit : calculatorWindow.findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, &refresh_, qOverload<>(&QTimer::start));
        // Only the user's typing counts as a size for the next new line, not a rule's result.
        if (edit->objectName() == QLatin1String(FieldName(TFeld::E_Objektgr_m)))
            connect(edit, &QLineEdit::textEdited, this, [this] { sizeTyped_ = true; });
    }
}

void TPhotoMeasuring::PhotoOpened() {
    sizeTyped_ = false;
    window_.Measurements()->Clear();
    line_.reset();
    window_.SetResultLine({});
    window_.Controls()->OfferExactGeometry(false);
}

void TPhotoMeasuring::UseDistortion(TDistortionCorrection& distortion) {
    distortion_ = &distortion;
    connect(&distortion, &TDistortionCorrection::Changed, this, &TPhotoMeasuring::Refresh);
}

TMeasuredLine TPhotoMeasuring::Measured() const {
    const std::optional<QLineF> line = window_.View()->Line();
    if (!line)
        return {};
    if (!distortion_)
        return {line->length(), std::nullopt, {}, true};
    return distortion_->Measure(*line);
}

void TPhotoMeasuring::LineChanged() {
    const std::optional<QLineF> line = window_.View()->Line();
    // The first line of a photo is new; later ones announce themselves (LineStarted), and
    // anything else adjusts the line there is.
    if (line && !line_)
        NewLine();
    line_ = line;
    Refresh();
}

void TPhotoMeasuring::NewLine() {
    window_.Controls()->SetMode(ModeForNewLine(sizeTyped_));
    window_.Measurements()->StartNew();
}

void TPhotoMeasuring::ShowEntry(const TMeasurementEntry& entry) {
    window_.Controls()->SetMode(entry.mode);
    window_.View()->SetLine(entry.line.p1(), entry.line.p2());
    Refresh();
}

void TPhotoMeasuring::Accept(double) {
    const TMeasuredLine measured = Measured();
    if (!measured.measurable || !(measured.pixels > 0))
        return;
    const double pixels = measured.pixels;
    const TMeasureMode mode = window_.Controls()->Mode();
    if (PreviewMeasurement(rechner_, pixels, mode).missing == TPixelRuleResult::Nothing) {
        guarded_([&] { AcceptMeasurement(rechner_, pixels, mode); });
        sizeTyped_ = false;
        // The list keeps what the window showed: the exact result, from the fields as Enter
        // left them.
        window_.Measurements()->Record(
            {*window_.View()->Line(), mode, PreviewMeasurement(rechner_, pixels, mode).exact});
    }
    Refresh();
}

void TPhotoMeasuring::Refresh() {
    refresh_.stop();
    const TMeasuredLine measured = Measured();
    if (!measured.measurable || !(measured.pixels > 0)) {
        window_.SetResultLine(measured.note);
        window_.Controls()->OfferExactGeometry(false);
        return;
    }
    const TResultText text = MeasurementResultText(
        PreviewMeasurement(rechner_, measured.pixels, window_.Controls()->Mode()), QLocale());
    window_.SetResultLine(measured.note.isEmpty() ? text.line
                                                  : text.line + QLatin1Char('\n') + measured.note);
    window_.Controls()->OfferExactGeometry(text.offerExact);
}

} // namespace quorvex

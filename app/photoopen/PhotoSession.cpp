// The stage table, the pictures kept until shown, and the notes made from them.

#include "PhotoSession.h"

#include <QLocale>

namespace quorvex {

// Decides every stage change of a session and touches no state itself: Advance asks it and then
// stores the answer. An event may lead back to the same stage, which means accepted without a
// move, whereas nullopt means refused.
std::optional<TPhotoStage> StageAfter(TPhotoStage stage, TPhotoEvent event) {
    using S = TPhotoStage;
    using E = TPhotoEvent;
    // Handled ahead of the switch because failure is accepted from every stage except Failed,
    // which no event leaves.
    if (event == E::Failed)
        return stage == S::Failed ? std::nullopt : std::optional(S::Failed);
    switch (stage) {
    case S::Reading:
        if (event == E::RecordRead)
            return S::Read;
        // The helper sends the record first; a crop factor before it is kept for later.
        if (event == E::CropFactorRead)
            return S::Reading;
        break;
    case S::Read:
        if (event == E::CropFactorNeeded)
            return S::WaitingForCrop;
        if (event == E::CropFactorRead)
            return S::Read;
        if (event == E::Filled)
            return S::Filled;
        break;
    case S::WaitingForCrop:
        if (event == E::CropFactorRead)
            return S::Read;
        break;
    case S::Filled:
        if (event == E::Shown)
            return S::Shown;
        if (event == E::CropFactorRead)
            return S::Filled;
        break;
    case S::Shown:
        if (event == E::CropFactorRead)
            return S::Shown;
        break;
    case S::Failed:
        break;
    }
    return std::nullopt;
}

TPhotoSession::TPhotoSession(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), log_(new TMeasurementLog(this)) {}

bool TPhotoSession::Advance(TPhotoEvent event) {
    const std::optional<TPhotoStage> next = StageAfter(stage_, event);
    if (!next)
        return false;
    // An event that keeps the stage returns true but emits nothing. The new stage is stored before
    // the signal, so slots already see it.
    const bool changed = *next != stage_;
    stage_ = *next;
    if (changed)
        emit StageChanged(stage_);
    return true;
}

void TPhotoSession::CropFactorRead(std::optional<double> factor) {
    // The first answer wins, even an empty one: the outer optional then holds an empty inner one,
    // so "answered, no factor" stays distinct from "not answered". It is stored before Advance so
    // that StageChanged listeners can read it.
    if (!crop_)
        crop_ = factor;
    Advance(TPhotoEvent::CropFactorRead);
}

void TPhotoSession::LensRead(const photo::LensLookup& lens) {
    lens_ = lens;
    emit NotesChanged();
}

void TPhotoSession::PictureRead(const QImage& image, double scale, long missingFromRow) {
    // With reducedTo_ at 1, a picture at scale 0.25 is a preliminary one and its missing row is
    // ignored; with reducedTo_ at 4 it counts as the last. SetReducedTo must therefore come before
    // the pictures.
    const bool last = scale >= 1 || reducedTo_ > 1;
    const bool incomplete = last && missingFromRow >= 0;
    if (incomplete)
        missingFromRow_ = missingFromRow;
    // Pictures arriving before Shown queue up in order; after Failed they are dropped.
    if (stage_ == TPhotoStage::Shown)
        emit PictureArrived(image, scale);
    else if (stage_ != TPhotoStage::Failed)
        pictures_.emplace_back(image, scale);
    if (incomplete)
        emit NotesChanged();
}

void TPhotoSession::PictureFailed(const QString& message) {
    // The message is kept because, before Shown, no signal is sent and PictureFailure() is the
    // only way to learn of it. The stage does not change.
    pictureFailure_ = message;
    pictures_.clear();
    if (stage_ == TPhotoStage::Shown)
        emit PictureFailedToShow(message);
}

std::vector<std::pair<QImage, double>> TPhotoSession::TakePictures() {
    return std::exchange(pictures_, {});
}

QStringList TPhotoSession::PictureNotes() const {
    QStringList notes;
    if (reducedTo_ > 1)
        notes << tr("The photo is too large to show at full size: it is shown at 1/%1 of its "
                    "size; lengths are still measured in its own pixels.")
                     .arg(reducedTo_);
    // Row 0 is a valid value, so -1 stands for nothing missing.
    if (missingFromRow_ >= 0)
        notes << tr("The photo is incomplete: its data end before row %1, and the picture below "
                    "it is missing.")
                     .arg(QLocale().toString(qlonglong(missingFromRow_)));
    return notes;
}

void TPhotoSession::SetKept(const TKeptValues& kept) {
    kept_ = kept;
    emit NotesChanged();
}

void TPhotoSession::Confirm(const TKeptValues& confirmed) {
    // Called on every keystroke in a field: the notes change only when a kept value goes.
    const TKeptValues before = kept_;
    // Flags can only go from true to false here; confirming a value that was not kept changes
    // nothing.
    kept_.camera = kept_.camera && !confirmed.camera;
    kept_.focalLength = kept_.focalLength && !confirmed.focalLength;
    kept_.imageWidth = kept_.imageWidth && !confirmed.imageWidth;
    if (kept_.camera != before.camera || kept_.focalLength != before.focalLength ||
        kept_.imageWidth != before.imageWidth)
        emit NotesChanged();
}

void TPhotoSession::TakeMeasurements(TPhotoSession& earlier) {
    if (earlier.log_->Entries().empty())
        return;
    // The log is owned through QObject parentage, so it must be reparented or it would be
    // destroyed with the earlier session. That session gets a new empty log, since Measurements()
    // dereferences the pointer. References to this session's former log end here.
    delete log_;
    log_ = earlier.log_;
    log_->setParent(this);
    earlier.log_ = new TMeasurementLog(&earlier);
}

} // namespace quorvex

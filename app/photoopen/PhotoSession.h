#pragma once
// One opened photo: what was read from it, the camera chosen for it, its pictures until the
// window shows them, the notes about them, its measurements and the state of measuring in it.
//
// Data flow: the opener turns the photo helper's replies into the session's events (the record,
// the lens database's crop factor, each picture, a failure, the end of decoding) and runs the
// fill when the session is Read; the binding (PhotoBinding.h) shows a Filled session in the
// photo window, which makes it Shown, and from then on hands it each picture as it arrives.
// The stage moves only along StageAfter's table. Measuring reads and writes the session's
// measuring state and its log; a session outlives its reading, so that the photo's
// measurements come back when it is opened again.

#include "KeptValues.h"
#include "LensProfile.h"
#include "MeasurementLog.h"
#include "PhotoGeometry.h"
#include "PhotoPanel.h"

#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quorvex {

enum class TPhotoStage {
    Reading,        // handed to the helper; nothing read yet
    Read,           // the record is in and the camera chosen: ready to fill
    WaitingForCrop, // the record is in, but the camera needs the lens database's crop factor
    Filled,         // the calculator holds the photo's values
    Shown,          // the photo window shows the photo
    Failed,         // unreadable, refused, or the helper failed before it was shown
};

enum class TPhotoEvent {
    RecordRead,       // the helper's record, camera chosen where it could be
    CropFactorNeeded, // the camera has no catalogue row and the crop factor is not in yet
    CropFactorRead,
    Filled,
    Shown,
    Failed,
};

// The stage `event` leads to from `stage`; nullopt when the event has no place there (a reply
// that comes too late or out of turn is ignored).
std::optional<TPhotoStage> StageAfter(TPhotoStage stage, TPhotoEvent event);

// What measuring in the photo is at: the line's mode, the line, whether the user typed the
// object size since the last measurement, and the row being edited after a click on it.
struct TMeasuringState {
    TMeasureMode mode = TMeasureMode::Size;
    std::optional<QLineF> line;
    bool sizeTyped = false;
    int editedRow = -1;
};

class TPhotoSession final : public QObject {
    Q_OBJECT

  public:
    explicit TPhotoSession(QString path, QObject* parent = nullptr);

    const QString& Path() const { return path_; }
    TPhotoStage Stage() const { return stage_; }
    // Moves along the table; false (and no change) where the event has no place.
    bool Advance(TPhotoEvent event);

    // What was read, and (once Filled) what the calculator made of it.
    TPhotoFacts& Facts() { return facts_; }
    const TPhotoFacts& Facts() const { return facts_; }
    const std::optional<TPhotoGeometry>& Geometry() const { return geometry_; }
    void SetGeometry(const TPhotoGeometry& geometry) { geometry_ = geometry; }
    // The picture comes only reduced by this factor (over the bound).
    int ReducedTo() const { return reducedTo_; }
    void SetReducedTo(int reducedTo) { reducedTo_ = reducedTo; }

    // The lens database's crop factor, once the helper sent it (itself empty when it has none).
    const std::optional<std::optional<double>>& CropFactor() const { return crop_; }
    void CropFactorRead(std::optional<double> factor);
    // The lens database's answer about the photo's camera and lens, sent with the crop factor.
    const std::optional<photo::LensLookup>& Lens() const { return lens_; }
    void LensRead(const photo::LensLookup& lens);

    // A decoded picture: kept until the session is Shown, then passed on as PictureArrived.
    void PictureRead(const QImage& image, double scale, long missingFromRow);
    void PictureFailed(const QString& message);
    // The pictures kept so far, handed over once (the binding, on showing the session).
    std::vector<std::pair<QImage, double>> TakePictures();
    const QString& PictureFailure() const { return pictureFailure_; }
    // The panel's lines about the picture itself: shown reduced, incomplete.
    QStringList PictureNotes() const;
    // The helper sent its last reply for this photo.
    bool DecodingEnded() const { return decodingEnded_; }
    void EndDecoding() { decodingEnded_ = true; }

    // What the calculator kept from before because the photo does not give it, until the user
    // types it or keeps it; NotesChanged follows a change.
    const TKeptValues& Kept() const { return kept_; }
    void SetKept(const TKeptValues& kept);
    // The values `confirmed` names are this photo's from now on (its numbers are not read).
    void Confirm(const TKeptValues& confirmed);

    // The activation token of the launch that handed the photo over, until its window comes
    // forward with it (LaunchActivation.h); used once.
    void SetActivationToken(const QByteArray& token) { activationToken_ = token; }
    QByteArray TakeActivationToken() { return std::exchange(activationToken_, {}); }

    TMeasuringState& Measuring() { return measuring_; }
    TMeasurementLog& Measurements() { return *log_; }
    // The measurements of an earlier session of the same photo, taken over.
    void TakeMeasurements(TPhotoSession& earlier);

  signals:
    void StageChanged(quorvex::TPhotoStage stage);
    void PictureArrived(const QImage& image, double scale);
    void PictureFailedToShow(const QString& message);
    void NotesChanged();

  private:
    QString path_;
    TPhotoStage stage_ = TPhotoStage::Reading;
    TPhotoFacts facts_;
    std::optional<TPhotoGeometry> geometry_;
    int reducedTo_ = 1;
    long missingFromRow_ = -1;
    std::optional<std::optional<double>> crop_;
    std::optional<photo::LensLookup> lens_;
    std::vector<std::pair<QImage, double>> pictures_;
    QString pictureFailure_;
    bool decodingEnded_ = false;
    TKeptValues kept_;
    QByteArray activationToken_;
    TMeasuringState measuring_;
    TMeasurementLog* log_; // a child: it may move to a later session of the same photo
};

} // namespace quorvex

#pragma once
// Opening a photo: the calculator fills itself from the photo's metadata, and the photo window
// shows the photo to measure in.
//
// Data flow: a drop, Ctrl+O, the context menu or the command line hands a file to Open, which
// makes the photo's session (PhotoSession.h). The photo helper process (TPhotoHelper) reads it:
// first the PhotoRecord with the picture's upright size (a raw file's: its largest embedded
// preview's), then the decoded picture, reduced and full, and the lens database's crop factor;
// the opener turns each reply into an event of the session. On the record the camera is chosen,
// once: the catalogue's row, or a row derived from the crop factor, which the session waits for
// only then; FillFromPhoto applies the values through the fields' rules, and TPhotoBinding
// shows the session in the photo window. The sessions of the photos opened in this run are
// kept, so that a photo opened again gets its measurements back.
// A file that cannot be read, or a helper that crashes, runs out of time or of memory, changes
// nothing and gets one error box naming the file.

#include "PhotoCalculator.h"
#include "PhotoSession.h"
#include "PhotoWindow.h"
#include "WindowServices.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace quorvex {

class TGeometryChoice;
class TPhotoBinding;
class TPhotoHelper;

namespace photohelper {
struct TCropReply;
struct TReadReply;
} // namespace photohelper

class TPhotoOpener final : public QObject {
    Q_OBJECT

  public:
    TPhotoOpener(IPhotoCalculator& calculator, TWindowServices services, QObject* parent = nullptr);
    ~TPhotoOpener() override;

    // Hands `path` to the photo helper; the calculator fills and the photo window shows as the
    // replies come. A photo still being read is dropped. `activationToken` is the launch's that
    // handed the photo over (LaunchActivation.h), which the photo window comes forward with.
    void Open(const QString& path, const QByteArray& activationToken = {});
    // Open for a photo `started` already reads: a helper made before the window (the command
    // line's photo, whose reading then overlaps the window's start), whose replies have waited
    // for the event loop. It becomes this opener's helper; Open when it reads nothing.
    void OpenStarted(std::unique_ptr<TPhotoHelper> started, const QString& path);
    // The file dialog, then Open.
    void ChooseAndOpen();
    // The save dialog, then the shown photo with its measurements drawn in (PNG or JPEG), or
    // its measurements as CSV; a failure gets an error box.
    void SaveMeasuredPhoto();
    void SaveMeasurements();
    // The calculator's camera search.
    void FindCamera() { calc_.FindCamera(); }
    // Brings the photo window back; without a photo yet, asks for one.
    void ShowPhotoWindow();
    bool HasPhoto() const;
    TPhotoWindow* Window() const;
    // The session the photo window shows; nullptr before the first photo.
    TPhotoSession* Shown() const;
    // The session the helper works on; nullptr once its replies are all in.
    TPhotoSession* ReadingSession() const { return reading_; }
    // A photo is being read or decoded.
    bool Reading() const { return reading_ != nullptr; }
    // The helper process, once the first photo started it.
    TPhotoHelper* Helper() const { return helper_; }
    // The calculator's geometry, the menu item that switches it and the remembered choice.
    TGeometryChoice& Geometry() const { return *geometry_; }

  signals:
    // The reading of the photo last opened ended: filled and shown, refused or failed.
    void ReadingEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TPhotoHelper& EnsureHelper();
    void Adopt(TPhotoHelper* helper);
    void BeginSession(const QString& path);
    void RecordRead(const photohelper::TReadReply& reply);
    void CropFactorRead(const photohelper::TCropReply& reply);
    // The camera chosen once the crop factor it waited for is in.
    void DeriveCamera();
    void Apply();
    // The picture's own data are not the size the record gave: the image width is not this
    // photo's, and the one the fill wrote from the record goes.
    void DistrustImageWidth(TPhotoSession& session);
    void Present(TPhotoSession& session);
    void HelperFailed(const QString& reason);
    // The save dialog for the shown photo, then `save`.
    void SaveShown(const QString& title, const QString& suffix, const QString& filter,
                   const QString& failure,
                   bool (TPhotoBinding::*save)(const QString&, QString&) const);
    // The session failed: it ends, and is dropped unless the window shows it.
    void Fail();
    void End();
    // `text` (with the file's name and why) or, left empty, that the photo cannot be opened.
    void Refuse(const QString& fileName, const QString& why, const QString& text = {});

    IPhotoCalculator& calc_;
    TWindowServices services_;
    TPhotoHelper* helper_ = nullptr;
    TGeometryChoice* geometry_;
    TPhotoBinding* binding_;
    QPointer<TPhotoSession> reading_;
    // The last session of each photo shown in this run, by its file's path.
    std::map<QString, QPointer<TPhotoSession>> kept_;
};

} // namespace quorvex

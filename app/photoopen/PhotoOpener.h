#pragma once
// Opening a photo: the calculator fills itself from the photo's metadata, and the photo window
// shows the photo to measure in.
//
// Data flow: a drop, Ctrl+O, the context menu or the command line hands a file to Open. The
// photo helper process (TPhotoHelper) reads it: first the PhotoRecord with the picture's upright
// size (a raw file's: its largest embedded preview's), then the decoded picture, reduced and
// full, and the lens database's crop factor. On the record, ChooseCamera finds the catalogue row
// or derives one to add (waiting for the crop factor only when it asks for it) and FillFromPhoto
// applies the values through the fields' rules; the photo window then shows the pictures as
// they come, with the panel lines; measuring there goes through TPhotoMeasuring.
// A file that cannot be read, or a helper that crashes, runs out of time or of memory, changes
// nothing and gets one error box naming the file.

#include "PhotoCalculator.h"
#include "PhotoGeometry.h"
#include "PhotoPanel.h"
#include "PhotoWindow.h"
#include "WindowServices.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace quorvex {

class TDistortionCorrection;
class TGeometryChoice;
class TPhotoHelper;
class TPhotoMeasuring;
class TWindowPlacement;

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
    // replies come. A photo still being read is dropped.
    void Open(const QString& path);
    // The file dialog, then Open.
    void ChooseAndOpen();
    // Brings the photo window back; without a photo yet, asks for one.
    void ShowPhotoWindow();
    bool HasPhoto() const { return !openedPath_.isEmpty(); }
    TPhotoWindow* Window() const { return window_; }
    // A photo is being read or decoded.
    bool Reading() const { return pending_.has_value(); }
    // The helper process, once the first photo started it.
    TPhotoHelper* Helper() const { return helper_; }
    // The calculator's geometry, the menu item that switches it and the remembered choice.
    TGeometryChoice& Geometry() const { return *geometry_; }
    // The lens distortion of the photo opened and its correction.
    TDistortionCorrection& Distortion() const { return *distortion_; }

  signals:
    // The reading of the photo last opened ended: filled and shown, refused or failed.
    void ReadingEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TPending {
        QString path;
        TPhotoFacts facts;
        bool recordRead = false;
        bool applied = false;
        bool finished = false; // the helper sent everything before the fill was done
        bool waitsForCrop = false;
        std::optional<std::optional<double>> crop; // once the helper sent it
        photo::LensLookup lens;                    // sent with the crop factor
        std::optional<TPhotoGeometry> geometry;
        std::vector<std::pair<QImage, double>> images; // arrived before the fill
        QString imageFailure;
        long missingFromRow = -1;
        int reducedTo = 1; // the picture comes only reduced by this factor
    };

    TPhotoHelper& EnsureHelper();
    void RecordRead(const photohelper::TReadReply& reply);
    void CropFactorRead(const photohelper::TCropReply& reply);
    void Apply();
    void ImageRead(const QImage& image, double scale, long missingFromRow);
    // The panel's lines and the status line's note about the picture: shown reduced, incomplete.
    void ShowPictureNotes();
    void ImageFailed(const QString& message);
    void HelperFailed(const QString& reason);
    void End();
    void Refuse(const QString& fileName, const QString& why);
    TPhotoWindow& EnsureWindow();
    // Shows the photo window in front with the keyboard focus, whichever way it was opened.
    void Present();

    IPhotoCalculator& calc_;
    TWindowServices services_;
    TPhotoHelper* helper_ = nullptr;
    std::optional<TPending> pending_;
    QString openedPath_;
    QPointer<TPhotoWindow> window_;
    TGeometryChoice* geometry_;
    TDistortionCorrection* distortion_;
    TPhotoMeasuring* measuring_ = nullptr;  // a child of the photo window
    TWindowPlacement* placement_ = nullptr; // the window's
};

} // namespace quorvex

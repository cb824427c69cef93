// File -> helper (record, pictures, crop factor) -> camera choice -> field fill -> photo window,
// whose measuring TPhotoMeasuring joins to the calculator.

#include "PhotoOpener.h"

#include "Boxes.h"
#include "DistortionCorrection.h"
#include "FieldText.h"
#include "GeometryChoice.h"
#include "HelperProtocol.h"
#include "KameraListModel.h"
#include "Kameraliste.h"
#include "PhotoCamera.h"
#include "PhotoCommands.h"
#include "PhotoFiles.h"
#include "PhotoFill.h"
#include "PhotoHelper.h"
#include "PhotoMeasuring.h"
#include "ReadResult.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace quorvex {
namespace {

// The size the metadata library found in the image data, turned upright.
std::optional<QSize> DeclaredSize(const photo::PhotoRecord& record) {
    const long width = record.pixelWidth > 0 ? record.pixelWidth : record.exifWidth;
    const long height = record.pixelWidth > 0 ? record.pixelHeight : record.exifHeight;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    return record.orientation >= 5 ? size.transposed() : size;
}

std::optional<QSize> UprightSize(const photohelper::TReadReply& reply) {
    if (reply.uprightWidth > 0 && reply.uprightHeight > 0 && reply.uprightWidth <= INT_MAX &&
        reply.uprightHeight <= INT_MAX)
        return QSize(int(reply.uprightWidth), int(reply.uprightHeight));
    return DeclaredSize(reply.record);
}

QString ReducedNote(int reducedTo) {
    return TPhotoOpener::tr("The photo is too large to show at full size: it is shown at 1/%1 of "
                            "its size; lengths are still measured in its own pixels.")
        .arg(reducedTo);
}

QString IncompleteNote(long missingFromRow) {
    return TPhotoOpener::tr("The photo is incomplete: its data end before row %1, and the "
                            "picture below it is missing.")
        .arg(QLocale().toString(qlonglong(missingFromRow)));
}

// What the panel says of the selected camera beside the photo's own values.
void AddCameraFacts(TPhotoFacts& facts, const TKatalog& katalog, const TMesswerte& filled) {
    using Kind = photo::CameraChoice::Kind;
    if (facts.camera.kind != Kind::CatalogueRow && facts.camera.kind != Kind::NewRow)
        return;
    facts.sensorWidth = filled.ChipBreite;
    facts.calculatorEquivalent = filled.Brennweite_KB;
    if (facts.camera.kind == Kind::CatalogueRow) {
        const TCameraRowTexts row = SplitCameraRow(katalog.ItemRow(facts.camera.item), ".");
        facts.cameraImageWidth = std::strtol(row.imageWidth.c_str(), nullptr, 10);
    }
}

// The camera's crop factor by the diagonal, from the sensor width the calculator took and the
// photo's sides; 0 when either is unknown.
double CameraCrop(const TPhotoFacts& facts) {
    const double longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    if (!(facts.sensorWidth > 0) || longSide <= 0)
        return 0;
    const double diagonal = facts.sensorWidth *
                            std::hypot(facts.imageSize.width(), facts.imageSize.height()) /
                            longSide;
    return std::hypot(36.0, 24.0) / diagonal;
}

} // namespace

TPhotoOpener::TPhotoOpener(IPhotoCalculator& calculator, TWindowServices services, QObject* parent)
    : QObject(parent), calc_(calculator), services_(std::move(services)),
      geometry_(new TGeometryChoice(calc_.Rechner(), this)),
      distortion_(new TDistortionCorrection(this)) {
    calc_.Window().installEventFilter(this);
}

bool TPhotoOpener::eventFilter(QObject* watched, QEvent* event) {
    // The photo window works for the calculator: it closes with it, so that closing the
    // calculator ends the program instead of leaving a window that fills hidden fields.
    if (watched == &calc_.Window() && event->type() == QEvent::Close && window_)
        window_->close();
    return QObject::eventFilter(watched, event);
}

TPhotoOpener::~TPhotoOpener() {
    // Closed first, while whole: hiding it stores its place and size.
    if (window_)
        window_->close();
    delete window_;
}

void TPhotoOpener::ChooseAndOpen() {
    const QString path = services_.choosePhoto(&calc_.Window());
    if (!path.isEmpty())
        Open(path);
}

void TPhotoOpener::ShowPhotoWindow() {
    if (!window_ || !HasPhoto()) {
        ChooseAndOpen();
        return;
    }
    Present();
}

void TPhotoOpener::Present() {
    placement_->ShowBeside(calc_.Window());
    window_->raise();
    window_->activateWindow();
    // A file dialog or a menu that just closed hands the focus back to the calculator when the
    // window manager gets to it, after this; the photo window asks once more after that.
    QTimer::singleShot(0, window_, [window = window_] {
        if (window->isVisible())
            window->activateWindow();
    });
}

TPhotoHelper& TPhotoOpener::EnsureHelper() {
    if (!helper_) {
        helper_ = new TPhotoHelper(services_.photoHelper(), services_.photoHelperLimits, this);
        connect(helper_, &TPhotoHelper::RecordRead, this, &TPhotoOpener::RecordRead);
        connect(helper_, &TPhotoHelper::CropFactorRead, this, &TPhotoOpener::CropFactorRead);
        connect(helper_, &TPhotoHelper::ImageRead, this, &TPhotoOpener::ImageRead);
        connect(helper_, &TPhotoHelper::ImageFailed, this, &TPhotoOpener::ImageFailed);
        connect(helper_, &TPhotoHelper::Failed, this, &TPhotoOpener::HelperFailed);
        connect(helper_, &TPhotoHelper::Finished, this, [this] {
            if (pending_ && pending_->applied)
                End();
            else if (pending_)
                pending_->finished = true;
        });
    }
    return *helper_;
}

void TPhotoOpener::Open(const QString& path) {
    pending_.reset();
    QString why;
    if (!EnsureHelper().Read(path, why)) {
        Refuse(QFileInfo(path).fileName(), why);
        emit ReadingEnded();
        return;
    }
    pending_.emplace();
    pending_->path = path;
    pending_->facts.fileName = QFileInfo(path).fileName();
}

void TPhotoOpener::Refuse(const QString& fileName, const QString& why) {
    services_.desktop->ShowError(
        ErrorBoxText(QStringLiteral("Cannot open the photo %1. %2").arg(fileName, why)));
}

void TPhotoOpener::End() {
    pending_.reset();
    emit ReadingEnded();
}

void TPhotoOpener::RecordRead(const photohelper::TReadReply& reply) {
    if (!pending_)
        return;
    if (reply.failure != static_cast<int>(photo::ReadFailure::None)) {
        Refuse(pending_->facts.fileName, DecodeBytes(reply.message));
        End();
        return;
    }
    TPhotoFacts& facts = pending_->facts;
    facts.record = reply.record;
    facts.fromPreview = reply.fromPreview;
    pending_->reducedTo = reply.reducedTo;
    if (const std::optional<QSize> size = UprightSize(reply))
        facts.imageSize = *size;
    pending_->recordRead = true;
    if (reply.storedWidth > 0 && reply.storedHeight > 0 && reply.storedWidth <= INT_MAX &&
        reply.storedHeight <= INT_MAX)
        pending_->geometry = GeometryOf(QSize(int(reply.storedWidth), int(reply.storedHeight)),
                                        reply.transformation);
    // The camera choice asks the lens database only for a camera the catalogue lacks; then the
    // fill waits for the helper's answer.
    bool asked = false, matched = false;
    calc_.Guarded([&] {
        if (facts.record.hasMetadata)
            photo::ChooseCamera(calc_.Cameras().Katalog(), facts.record,
                                std::max(facts.imageSize.width(), facts.imageSize.height()),
                                std::min(facts.imageSize.width(), facts.imageSize.height()), [&] {
                                    asked = true;
                                    return std::optional<double>();
                                });
        matched = true;
    });
    if (!matched) {
        helper_->Cancel();
        End();
        return;
    }
    pending_->waitsForCrop = asked && !pending_->crop;
    if (!pending_->waitsForCrop)
        Apply();
}

void TPhotoOpener::CropFactorRead(const photohelper::TCropReply& reply) {
    if (!pending_)
        return;
    pending_->crop = reply.factor;
    pending_->lens = reply.lens;
    if (pending_->applied) {
        distortion_->LensFound(reply.factor, reply.lens);
        ShowPictureNotes();
    }
    if (pending_->recordRead && pending_->waitsForCrop) {
        pending_->waitsForCrop = false;
        Apply();
    }
}

void TPhotoOpener::Apply() {
    // Copies: a box the fill shows may run the event loop, and a reply handled there (a failure,
    // a new photo) may end the pending read.
    TPhotoFacts facts = pending_->facts;
    const QString path = pending_->path;
    const photo::PhotoRecord& record = facts.record;
    const QSize size = facts.imageSize;
    const long longSide = std::max(size.width(), size.height());
    const long shortSide = std::min(size.width(), size.height());
    const std::optional<double> crop = pending_->crop ? *pending_->crop : std::nullopt;

    bool filled = false;
    // Matching and filling under one guard: an error neither catches becomes the error box, and
    // nothing after it runs.
    calc_.Guarded([&] {
        TPhotoFill fill;
        if (longSide > 0)
            fill.imageWidth = std::to_string(longSide);
        if (!record.hasMetadata) {
            if (!fill.imageWidth.empty())
                calc_.Rechner().ApplyField(TFeld::E_Bildbreite_Pix, fill.imageWidth);
            const QString what = fill.imageWidth.empty()
                                     ? QStringLiteral("nothing could be filled in.")
                                     : QStringLiteral("only its image width was filled in.");
            services_.desktop->ShowMessage(
                record.unread.empty()
                    ? QStringLiteral("The photo %1 has no metadata: %2").arg(facts.fileName, what)
                    : QStringLiteral("Quorvex could not read the metadata of the photo %1: %2")
                          .arg(facts.fileName, what));
        } else {
            facts.camera = photo::ChooseCamera(calc_.Cameras().Katalog(), record, longSide,
                                               shortSide, [&] { return crop; });
            if (record.focalLength)
                fill.focalLength = FocalLengthText(*record.focalLength);
            if (record.distance)
                fill.distance = DistanceText(record.distance->metres);
            FillFromPhoto(calc_.Rechner(), fill, [&] {
                using Kind = photo::CameraChoice::Kind;
                if (facts.camera.kind == Kind::CatalogueRow)
                    calc_.ChooseCamera(static_cast<int>(facts.camera.item));
                else if (facts.camera.kind == Kind::NewRow)
                    calc_.ChooseCamera(calc_.Cameras().AddCamera(facts.camera.row));
            });
            AddCameraFacts(facts, calc_.Cameras().Katalog(), calc_.Rechner().Messwerte);
        }
        filled = true;
    });
    if (!pending_ || pending_->path != path)
        return; // ended (and reported) while the fill ran
    if (!filled) {
        helper_->Cancel();
        End();
        return;
    }

    TPending& pending = *pending_;
    pending.applied = true;
    pending.facts = facts;
    openedPath_ = path;
    RememberPhotoFolder(path);
    TPhotoWindow& window = EnsureWindow();
    window.BeginPhoto(path);
    if (pending.geometry)
        window.SetGeometry(*pending.geometry);
    for (const auto& [image, scale] : pending.images)
        window.AddImage(image, scale);
    pending.images.clear();
    if (!pending.imageFailure.isEmpty())
        window.ShowImageFailure(pending.imageFailure);
    distortion_->PhotoOpened(facts, CameraCrop(facts));
    if (pending.crop)
        distortion_->LensFound(*pending.crop, pending.lens);
    ShowPictureNotes();
    measuring_->PhotoOpened();
    Present();
    if (pending.finished || !helper_->Busy())
        End();
}

void TPhotoOpener::ImageRead(const QImage& image, double scale, long missingFromRow) {
    if (!pending_)
        return;
    const bool last = scale >= 1 || pending_->reducedTo > 1;
    if (missingFromRow >= 0 && last)
        pending_->missingFromRow = missingFromRow;
    if (!pending_->applied) {
        pending_->images.emplace_back(image, scale);
        return;
    }
    if (!window_)
        return;
    window_->AddImage(image, scale);
    if (last && missingFromRow >= 0)
        ShowPictureNotes();
}

void TPhotoOpener::ShowPictureNotes() {
    QStringList notes;
    if (pending_->reducedTo > 1)
        notes << ReducedNote(pending_->reducedTo);
    if (pending_->missingFromRow >= 0)
        notes << IncompleteNote(pending_->missingFromRow);
    window_->SetPanelLines(PhotoPanelLines(pending_->facts) + distortion_->PanelLines() + notes);
    window_->SetImageNote(notes.join(QLatin1Char(' ')));
}

void TPhotoOpener::ImageFailed(const QString& message) {
    if (!pending_)
        return;
    if (pending_->applied) {
        if (window_)
            window_->ShowImageFailure(message);
    } else
        pending_->imageFailure = message;
}

void TPhotoOpener::HelperFailed(const QString& reason) {
    if (!pending_)
        return;
    const QString text = QStringLiteral("Quorvex could not read the photo %1: reading it %2.")
                             .arg(pending_->facts.fileName, reason);
    services_.desktop->ShowError(ErrorBoxText(text));
    if (pending_->applied && window_)
        window_->ShowImageFailure(text);
    End();
}

TPhotoWindow& TPhotoOpener::EnsureWindow() {
    if (!window_) {
        window_ = new TPhotoWindow();
        measuring_ = new TPhotoMeasuring(
            *window_, calc_.Rechner(), *geometry_, calc_.Window(),
            [this](const std::function<void()>& command) { calc_.Guarded(command); });
        measuring_->UseDistortion(*distortion_);
        window_->AddOption(distortion_->CheckBox());
        AcceptPhotoDrops(*window_, *this);
        placement_ = new TWindowPlacement(*window_, QStringLiteral("PhotoWindow"));
        // Closing the window stops a decode still running, and the helper's memory is freed.
        connect(window_, &TPhotoWindow::Closed, this, [this] {
            if (pending_ && pending_->applied && helper_) {
                helper_->Abandon();
                End();
            }
        });
    }
    return *window_;
}

} // namespace quorvex

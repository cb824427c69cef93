// File -> helper (record, pictures, crop factor) -> session events -> camera choice -> field
// fill -> TPhotoBinding, which shows the session in the photo window.

#include "PhotoOpener.h"

#include "Boxes.h"
#include "CameraRow.h"
#include "FieldText.h"
#include "FileNameText.h"
#include "GeometryChoice.h"
#include "HelperProtocol.h"
#include "KameraListModel.h"
#include "Kameraliste.h"
#include "PhotoBinding.h"
#include "PhotoCamera.h"
#include "PhotoCommands.h"
#include "PhotoFiles.h"
#include "PhotoFill.h"
#include "PhotoHelper.h"
#include "PhotoSession.h"
#include "ReadResult.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>

namespace quorvex {
namespace {

// The size the metadata library found in the image data, turned upright.
std::optional<QSize> DeclaredSize(const photo::PhotoRecord& record) {
    // The pixel width alone decides which pair is used, so width and height come from the same
    // source and are never mixed.
    const long width = record.pixelWidth > 0 ? record.pixelWidth : record.exifWidth;
    const long height = record.pixelWidth > 0 ? record.pixelHeight : record.exifHeight;
    // Checked before the casts below: a long can exceed an int, and a size without a positive
    // width and height counts as unknown.
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    // Exif orientations 5 to 8 include a quarter turn: 6000 x 4000 with orientation 6 becomes 4000
    // x 6000.
    return record.orientation >= 5 ? size.transposed() : size;
}

// Prefers the upright size the helper reports. If either side is zero or does not fit an int, the
// size from the metadata stands in, and that may be missing too.
std::optional<QSize> UprightSize(const photohelper::TReadReply& reply) {
    if (reply.uprightWidth > 0 && reply.uprightHeight > 0 && reply.uprightWidth <= INT_MAX &&
        reply.uprightHeight <= INT_MAX)
        return QSize(int(reply.uprightWidth), int(reply.uprightHeight));
    return DeclaredSize(reply.record);
}

// What the panel says of the selected camera beside the photo's own values.
void AddCameraFacts(TPhotoFacts& facts, const TKatalog& katalog, const TMesswerte& filled) {
    using Kind = photo::CameraChoice::Kind;
    if (facts.camera.kind != Kind::CatalogueRow && facts.camera.kind != Kind::NewRow)
        return;
    facts.sensorWidth = filled.ChipBreite;
    facts.calculatorEquivalent = filled.Brennweite_KB;
    // A derived camera's row is for the frame its sensor width belongs to, as the catalogue's
    // rows are: without it a cropped photo of such a camera would pass for its full frame.
    facts.cameraImageWidth = facts.camera.kind == Kind::CatalogueRow
                                 ? CameraRowImageWidth(katalog.ItemRow(facts.camera.item))
                                 : facts.camera.imageWidth;
}

// The key under which a photo's session is kept: the same file by any path.
QString PhotoKey(const QString& path) {
    return CanonicalFileName(path);
}

} // namespace

TPhotoOpener::TPhotoOpener(IPhotoCalculator& calculator, TWindowServices services, QObject* parent)
    : QObject(parent), calc_(calculator), services_(std::move(services)),
      geometry_(new TGeometryChoice(
          calc_.Rechner(), [this](const std::function<void()>& command) { calc_.Guarded(command); },
          this)),
      binding_(new TPhotoBinding(
          calc_.Window(), calc_.Rechner(), *geometry_, calc_.FieldSignals(),
          [this](const std::function<void()>& command) { calc_.Guarded(command); },
          [this] { return calc_.CameraName(); }, this)) {
    calc_.Window().installEventFilter(this);
    connect(binding_, &TPhotoBinding::WindowCreated, this,
            [this](TPhotoWindow& window) { BindPhotoWindowCommands(window, *this); });
    // Closing the window stops a decode still running, and the helper's memory is freed.
    connect(binding_, &TPhotoBinding::Closed, this, [this] {
        if (reading_ && reading_->Stage() == TPhotoStage::Shown && helper_) {
            helper_->Abandon();
            End();
        }
    });
}

bool TPhotoOpener::eventFilter(QObject* watched, QEvent* event) {
    // The photo window works for the calculator: it closes with it, so that closing the
    // calculator ends the program instead of leaving a window that fills hidden fields.
    if (watched == &calc_.Window() && event->type() == QEvent::Close)
        binding_->Close();
    return QObject::eventFilter(watched, event);
}

TPhotoOpener::~TPhotoOpener() {
    delete binding_;
}

bool TPhotoOpener::HasPhoto() const {
    return binding_->Shown() != nullptr;
}

TPhotoWindow* TPhotoOpener::Window() const {
    return binding_->Window();
}

TPhotoSession* TPhotoOpener::Shown() const {
    return binding_->Shown();
}

// A cancelled dialog gives an empty path and leaves a running read and the shown photo as they
// are.
void TPhotoOpener::ChooseAndOpen() {
    const QString path = services_.choosePhoto(&calc_.Window());
    if (!path.isEmpty())
        Open(path);
}

void TPhotoOpener::SaveMeasuredPhoto() {
    SaveShown(tr("Save measured photo"), QStringLiteral("-measured.png"),
              QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg)"),
              tr("Cannot save the photo %1. %2"), &TPhotoBinding::SaveMeasuredPhoto);
}

void TPhotoOpener::SaveMeasurements() {
    SaveShown(tr("Save measurements"), QStringLiteral("-measurements.csv"),
              QStringLiteral("CSV (*.csv)"), tr("Cannot save the measurements %1. %2"),
              &TPhotoBinding::SaveMeasurements);
}

void TPhotoOpener::SaveShown(const QString& title, const QString& suffix, const QString& filter,
                             const QString& failure,
                             bool (TPhotoBinding::*save)(const QString&, QString&) const) {
    TPhotoSession* session = Shown();
    if (!session)
        return;
    // Beside the photo, named after it.
    const QFileInfo photo(session->Path());
    const QString path = services_.chooseSaveFile(
        Window(), title, photo.dir().filePath(photo.completeBaseName() + suffix), filter);
    QString why;
    if (!path.isEmpty() && !(binding_->*save)(path, why))
        Refuse(QFileInfo(path).fileName(), why, failure);
}

void TPhotoOpener::ShowPhotoWindow() {
    if (!Window() || !HasPhoto()) {
        ChooseAndOpen();
        return;
    }
    binding_->Present();
}

TPhotoHelper& TPhotoOpener::EnsureHelper() {
    if (!helper_)
        Adopt(new TPhotoHelper(services_.photoHelper(), services_.photoHelperLimits));
    return *helper_;
}

void TPhotoOpener::Adopt(TPhotoHelper* helper) {
    helper_ = helper;
    helper_->setParent(this);
    connect(helper_, &TPhotoHelper::RecordRead, this, &TPhotoOpener::RecordRead);
    connect(helper_, &TPhotoHelper::CropFactorRead, this, &TPhotoOpener::CropFactorRead);
    connect(helper_, &TPhotoHelper::ImageRead, this,
            [this](const QImage& image, double scale, long missingFromRow) {
                if (reading_)
                    reading_->PictureRead(image, scale, missingFromRow);
            });
    connect(helper_, &TPhotoHelper::ImageFailed, this,
            [this](const QString& message, bool sizeContradicted) {
                if (!reading_)
                    return;
                reading_->PictureFailed(message);
                if (sizeContradicted)
                    DistrustImageWidth(*reading_);
            });
    connect(helper_, &TPhotoHelper::Failed, this, &TPhotoOpener::HelperFailed);
    connect(helper_, &TPhotoHelper::Finished, this, [this] {
        if (!reading_)
            return;
        reading_->EndDecoding();
        if (reading_->Stage() == TPhotoStage::Shown)
            End();
    });
}

void TPhotoOpener::OpenStarted(std::unique_ptr<TPhotoHelper> started, const QString& path) {
    if (helper_ || !started || !started->Busy())
        return Open(path);
    Adopt(started.release());
    BeginSession(path);
}

void TPhotoOpener::BeginSession(const QString& path) {
    reading_ = new TPhotoSession(path, this);
    reading_->Facts().fileName = QFileInfo(path).fileName();
}

void TPhotoOpener::Open(const QString& path, const QByteArray& activationToken) {
    // A photo still being read is dropped with its session, unless the window shows it.
    if (reading_ && reading_->Stage() != TPhotoStage::Shown)
        reading_->deleteLater();
    reading_ = nullptr;
    QString why;
    if (!EnsureHelper().Read(path, why)) {
        Refuse(QFileInfo(path).fileName(), why);
        emit ReadingEnded();
        return;
    }
    BeginSession(path);
    reading_->SetActivationToken(activationToken);
}

void TPhotoOpener::Refuse(const QString& fileName, const QString& why, const QString& text) {
    const QString shown = text.isEmpty() ? tr("Cannot open the photo %1. %2") : text;
    services_.desktop->ShowError(ErrorBoxText(shown.arg(fileName, why)));
}

void TPhotoOpener::End() {
    reading_ = nullptr;
    emit ReadingEnded();
}

void TPhotoOpener::Fail() {
    if (reading_) {
        reading_->Advance(TPhotoEvent::Failed);
        if (reading_ != binding_->Shown())
            reading_->deleteLater();
    }
    End();
}

void TPhotoOpener::RecordRead(const photohelper::TReadReply& reply) {
    if (!reading_ || reading_->Stage() != TPhotoStage::Reading)
        return;
    if (reply.failure != static_cast<int>(photo::ReadFailure::None)) {
        Refuse(reading_->Facts().fileName, DecodeBytes(reply.message));
        Fail();
        return;
    }
    TPhotoSession& session = *reading_;
    TPhotoFacts& facts = session.Facts();
    facts.record = reply.record;
    facts.fromPreview = reply.fromPreview;
    session.SetReducedTo(reply.reducedTo);
    if (const std::optional<QSize> size = UprightSize(reply))
        facts.imageSize = *size;
    if (reply.storedWidth > 0 && reply.storedHeight > 0 && reply.storedWidth <= INT_MAX &&
        reply.storedHeight <= INT_MAX)
        session.SetGeometry(GeometryOf(QSize(int(reply.storedWidth), int(reply.storedHeight)),
                                       reply.transformation));
    session.Advance(TPhotoEvent::RecordRead);
    // The catalogue first; the lens database's crop factor is waited for only for a camera
    // the catalogue lacks, and only when it is not in yet.
    bool derive = false, matched = false;
    calc_.Guarded([&] {
        if (facts.record.hasMetadata) {
            if (auto row = photo::MatchCatalogueCamera(calc_.Cameras().Katalog(), facts.record))
                facts.camera = *row;
            else
                derive = true;
        }
        matched = true;
    });
    if (!matched) {
        helper_->Cancel();
        Fail();
        return;
    }
    if (!derive) {
        Apply();
        return;
    }
    if (!session.CropFactor()) {
        session.Advance(TPhotoEvent::CropFactorNeeded);
        return;
    }
    DeriveCamera();
}

void TPhotoOpener::CropFactorRead(const photohelper::TCropReply& reply) {
    if (!reading_)
        return;
    const bool waited = reading_->Stage() == TPhotoStage::WaitingForCrop;
    reading_->LensRead(reply.lens);
    reading_->CropFactorRead(reply.factor);
    if (waited)
        DeriveCamera();
}

void TPhotoOpener::DeriveCamera() {
    TPhotoFacts& facts = reading_->Facts();
    const QSize size = facts.imageSize;
    const std::optional<double> crop =
        reading_->CropFactor() ? *reading_->CropFactor() : std::nullopt;
    bool derived = false;
    calc_.Guarded([&] {
        facts.camera = photo::DeriveCamera(calc_.Cameras().Katalog(), facts.record,
                                           std::max(size.width(), size.height()),
                                           std::min(size.width(), size.height()), crop);
        derived = true;
    });
    if (!derived) {
        helper_->Cancel();
        Fail();
        return;
    }
    Apply();
}

void TPhotoOpener::Apply() {
    // Copies: a box the fill shows may run the event loop, and a reply handled there (a failure,
    // a new photo) may end the session's reading.
    const QPointer<TPhotoSession> session = reading_;
    TPhotoFacts facts = session->Facts();
    const photo::PhotoRecord& record = facts.record;
    const QSize size = facts.imageSize;
    const long longSide = std::max(size.width(), size.height());

    facts.widthBeforeFill = calc_.Rechner().PeekInputs().Bildbreite_Pix;
    bool filled = false;
    // Filling under one guard: an error it does not catch becomes the error box, and nothing
    // after it runs.
    calc_.Guarded([&] {
        geometry_->PhotoOpened(); // before the fill, which then computes in it
        TPhotoFill fill;
        fill.imageWidth = ImageWidthText(longSide);
        if (!record.hasMetadata) {
            // Through the fill all the same: the previous photo's distance and sizes go.
            FillFromPhoto(calc_.Rechner(), fill, [] {});
            const QString what = fill.imageWidth.empty()
                                     ? tr("nothing could be filled in.")
                                     : tr("only its image width was filled in.");
            services_.desktop->ShowMessage(
                record.unread.empty()
                    ? tr("The photo %1 has no metadata: %2").arg(facts.fileName, what)
                    : tr("Quorvex could not read the metadata of the photo %1: %2")
                          .arg(facts.fileName, what));
        } else {
            if (record.focalLength)
                fill.focalLength = FocalLengthText(*record.focalLength);
            if (record.distance)
                fill.distance = DistanceText(record.distance->metres);
            FillFromPhoto(calc_.Rechner(), fill, [&] {
                using Kind = photo::CameraChoice::Kind;
                if (facts.camera.kind == Kind::CatalogueRow)
                    calc_.ChooseCamera(static_cast<int>(facts.camera.item));
                else if (facts.camera.kind == Kind::NewRow)
                    calc_.ChooseCamera(calc_.Cameras().AddCamera(
                        facts.camera.name, facts.camera.imageWidth, facts.camera.sensorWidth));
            });
            AddCameraFacts(facts, calc_.Cameras().Katalog(), calc_.Rechner().Messwerte);
        }
        filled = true;
    });
    if (!session || session != reading_)
        return; // ended (and reported) while the fill ran
    if (!filled) {
        helper_->Cancel();
        Fail();
        return;
    }
    session->Facts() = facts;
    session->SetKept(KeptAfterFill(facts, calc_.Rechner().Messwerte));
    session->Advance(TPhotoEvent::Filled);
    RememberPhotoFolder(session->Path());
    Present(*session);
    if (session == reading_ && (session->DecodingEnded() || !helper_->Busy()))
        End();
}

void TPhotoOpener::DistrustImageWidth(TPhotoSession& session) {
    TPhotoFacts& facts = session.Facts();
    const long filledWidth = std::max(facts.imageSize.width(), facts.imageSize.height());
    facts.imageSize = QSize();
    facts.sizeContradicted = true;
    const TPhotoStage stage = session.Stage();
    // Before the fill, the fill leaves the width as it is, and the session keeps it as not
    // this photo's (KeptAfterFill).
    if (stage != TPhotoStage::Filled && stage != TPhotoStage::Shown)
        return;
    // The fill wrote the header's width (unless it was too wide to): the calculator's from
    // before comes back, unless the user has typed one for this photo since.
    if (!ImageWidthText(filledWidth).empty()) {
        if (calc_.Rechner().PeekInputs().Bildbreite_Pix != double(filledWidth)) {
            emit session.NotesChanged();
            return;
        }
        const QPointer<TPhotoSession> guarded = &session;
        calc_.Guarded([&] {
            calc_.Rechner().ApplyField(TFeld::E_Bildbreite_Pix,
                                       ImageWidthText(std::lround(facts.widthBeforeFill)));
        });
        if (!guarded)
            return; // a box the rule showed ran the event loop, and the session went
    }
    TKeptValues kept = session.Kept();
    kept.imageWidth = true;
    kept.pixels = calc_.Rechner().PeekInputs().Bildbreite_Pix;
    session.SetKept(kept);
}

void TPhotoOpener::Present(TPhotoSession& session) {
    QPointer<TPhotoSession>& kept = kept_[PhotoKey(session.Path())];
    if (kept && kept != &session) {
        session.TakeMeasurements(*kept);
        if (kept != binding_->Shown())
            kept->deleteLater();
    }
    TPhotoSession* before = binding_->Shown();
    kept = &session;
    binding_->Show(session);
    // A photo shown before keeps its session (and measurements) under its own path; one that
    // was replaced by a later reading of itself goes.
    if (before && before != &session && kept_[PhotoKey(before->Path())] != before)
        before->deleteLater();
}

void TPhotoOpener::HelperFailed(const QString& reason) {
    if (!reading_)
        return;
    const QString text = tr("Quorvex could not read the photo %1: reading it %2.")
                             .arg(reading_->Facts().fileName, reason);
    services_.desktop->ShowError(ErrorBoxText(text));
    if (reading_->Stage() == TPhotoStage::Shown)
        reading_->PictureFailed(text);
    Fail();
}

} // namespace quorvex

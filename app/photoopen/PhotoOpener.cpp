// File -> record and image size -> camera choice -> field fill -> photo window; accepted
// length -> object size (pixel) -> result line.

#include "PhotoOpener.h"

#include "Boxes.h"
#include "FieldText.h"
#include "KameraListModel.h"
#include "MeasureText.h"
#include "PhotoCamera.h"
#include "PhotoFiles.h"
#include "PhotoFill.h"
#include "PhotoImageLoader.h"
#include "PhotoPanel.h"
#include "PhotoWindow.h"
#include "PixelSlip.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>

namespace quorvex {
namespace {

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Types whose image the decoder reads as the photo itself; anything else (raw files, TIFFs
// whose first page is a thumbnail) may carry a larger preview.
bool IsPlainImage(const std::string& mimeType) {
    return mimeType == "image/jpeg" || mimeType == "image/png" || mimeType == "image/webp";
}

qint64 Area(const QSize& size) {
    return qint64(size.width()) * size.height();
}

// The size the metadata library found in the image data, turned upright.
std::optional<QSize> DeclaredSize(const photo::PhotoRecord& record) {
    const long width = record.pixelWidth > 0 ? record.pixelWidth : record.exifWidth;
    const long height = record.pixelWidth > 0 ? record.pixelHeight : record.exifHeight;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    return record.orientation >= 5 ? size.transposed() : size;
}

} // namespace

TPhotoOpener::TPhotoOpener(TCalculator calculator, TWindowServices services, QObject* parent)
    : QObject(parent), calc_(std::move(calculator)), services_(std::move(services)) {}

TPhotoOpener::~TPhotoOpener() {
    delete window_;
}

void TPhotoOpener::ChooseAndOpen() {
    const QString path = services_.choosePhoto(&calc_.window);
    if (!path.isEmpty())
        Open(path);
}

void TPhotoOpener::ShowPhotoWindow() {
    if (!window_ || !HasPhoto()) {
        ChooseAndOpen();
        return;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TPhotoOpener::Open(const QString& path) {
    // Reading, matching and filling run under one guard: an error none of them catches becomes
    // the error box, and nothing after it (the camera pick, the fields, the photo window) runs.
    calc_.guarded([&] { Read(path); });
}

void TPhotoOpener::Read(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const auto refuse = [&](const QString& why) {
        services_.desktop->ShowError(
            ErrorBoxText(QStringLiteral("Cannot open the photo %1. %2").arg(fileName, why)));
    };

    QString loadError;
    const photo::PhotoReader* reader = services_.photoReader(loadError);
    if (!reader) {
        refuse(QStringLiteral("The photo reader cannot be loaded: %1").arg(loadError));
        return;
    }
    const std::filesystem::path file = LocalPath(path);
    const photo::ReadResult read = reader->readPhotoFile(file);
    if (read.failure != photo::ReadFailure::None) {
        refuse(DecodeBytes(read.message));
        return;
    }

    TPhotoFacts facts;
    facts.fileName = fileName;
    facts.record = read.record;
    const photo::PhotoRecord& record = facts.record;
    std::optional<QSize> size = UprightImageSize(path);
    QByteArray preview;
    if (!IsPlainImage(record.mimeType)) {
        if (const std::optional<photo::Preview> embedded = reader->largestPreview(file)) {
            const QByteArray bytes(embedded->bytes.data(),
                                   static_cast<qsizetype>(embedded->bytes.size()));
            const std::optional<QSize> previewSize = UprightImageSize(bytes);
            if (previewSize && (!size || Area(*previewSize) > Area(*size))) {
                size = previewSize;
                preview = bytes;
                facts.fromPreview = true;
            }
        }
    }
    if (!size)
        size = DeclaredSize(record);
    if (size)
        facts.imageSize = *size;
    const long longSide = size ? std::max(size->width(), size->height()) : 0;
    const long shortSide = size ? std::min(size->width(), size->height()) : 0;

    TPhotoFill fill;
    if (longSide > 0)
        fill.imageWidth = std::to_string(longSide);
    if (!record.hasMetadata) {
        if (!fill.imageWidth.empty())
            calc_.rechner.ApplyField(TFeld::E_Bildbreite_Pix, fill.imageWidth);
        services_.desktop->ShowMessage(
            QStringLiteral("The photo %1 has no metadata: %2")
                .arg(fileName, fill.imageWidth.empty()
                                   ? QStringLiteral("nothing could be filled in.")
                                   : QStringLiteral("only its image width was filled in.")));
    } else {
        facts.camera =
            photo::ChooseCamera(calc_.cameras.Katalog(), record, longSide, shortSide, [&] {
                return reader->lensDatabaseCropFactor(record.maker, record.model);
            });
        if (record.focalLength)
            fill.focalLength = FocalLengthText(*record.focalLength);
        if (record.distance)
            fill.distance = DistanceText(record.distance->metres);
        FillFromPhoto(calc_.rechner, fill, [&] {
            using Kind = photo::CameraChoice::Kind;
            if (facts.camera.kind == Kind::CatalogueRow)
                calc_.chooseCamera(static_cast<int>(facts.camera.item));
            else if (facts.camera.kind == Kind::NewRow)
                calc_.chooseCamera(calc_.cameras.AddCamera(facts.camera.row));
        });
    }

    openedPath_ = path;
    TPhotoWindow& window = EnsureWindow();
    if (preview.isEmpty())
        window.OpenFile(path);
    else
        window.OpenEncoded(path, preview);
    window.SetPanelLines(PhotoPanelLines(facts));
    window.SetResultLine({});
    window.show();
    window.raise();
}

TPhotoWindow& TPhotoOpener::EnsureWindow() {
    if (!window_) {
        window_ = new TPhotoWindow();
        connect(window_, &TPhotoWindow::LengthAccepted, this, &TPhotoOpener::LengthAccepted);
    }
    return *window_;
}

void TPhotoOpener::LengthAccepted(double pixels) {
    calc_.guarded([&] {
        TFeldRechner& rechner = calc_.rechner;
        rechner.ApplyField(TFeld::E_Objektgr_Pix, MeasuredLengthText(pixels));
        const TPixelSlip slip =
            SlipOfOnePixel(rechner.Messwerte, PixelRuleResultFor(rechner.LastRead()));
        if (window_)
            window_->SetResultLine(PixelSlipLine(slip, QLocale()));
    });
}

} // namespace quorvex

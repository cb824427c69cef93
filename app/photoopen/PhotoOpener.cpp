// File -> record and image size -> camera choice -> field fill -> photo window, whose measuring
// TPhotoMeasuring joins to the calculator.

#include "PhotoOpener.h"

#include "Boxes.h"
#include "FieldText.h"
#include "GeometryChoice.h"
#include "KameraListModel.h"
#include "Kameraliste.h"
#include "PhotoCamera.h"
#include "PhotoCommands.h"
#include "PhotoFiles.h"
#include "PhotoFill.h"
#include "PhotoImageLoader.h"
#include "PhotoMeasuring.h"
#include "PhotoPanel.h"
#include "PhotoWindow.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>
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

} // namespace

TPhotoOpener::TPhotoOpener(TCalculator calculator, TWindowServices services, QObject* parent)
    : QObject(parent), calc_(std::move(calculator)), services_(std::move(services)),
      geometry_(new TGeometryChoice(calc_.rechner, this)) {
    calc_.window.installEventFilter(this);
}

bool TPhotoOpener::eventFilter(QObject* watched, QEvent* event) {
    // The photo window works for the calculator: it closes with it, so that closing the
    // calculator ends the program instead of leaving a window that fills hidden fields.
    if (watched == &calc_.window && event->type() == QEvent::Close && window_)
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
    const QString path = services_.choosePhoto(&calc_.window);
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
    placement_->ShowBeside(calc_.window);
    window_->raise();
    window_->activateWindow();
    // A file dialog or a menu that just closed hands the focus back to the calculator when the
    // window manager gets to it, after this; the photo window asks once more after that.
    QTimer::singleShot(0, window_, [window = window_] {
        if (window->isVisible())
            window->activateWindow();
    });
}

void TPhotoOpener::Open(const QString& path) {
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
            calc_.guarded(
                [&] { calc_.rechner.ApplyField(TFeld::E_Bildbreite_Pix, fill.imageWidth); });
        const QString what = fill.imageWidth.empty()
                                 ? QStringLiteral("nothing could be filled in.")
                                 : QStringLiteral("only its image width was filled in.");
        services_.desktop->ShowMessage(
            record.unread.empty()
                ? QStringLiteral("The photo %1 has no metadata: %2").arg(fileName, what)
                : QStringLiteral("Quorvex could not read the metadata of the photo %1: %2")
                      .arg(fileName, what));
    } else {
        facts.camera =
            photo::ChooseCamera(calc_.cameras.Katalog(), record, longSide, shortSide, [&] {
                return reader->lensDatabaseCropFactor(record.maker, record.model);
            });
        if (record.focalLength)
            fill.focalLength = FocalLengthText(*record.focalLength);
        if (record.distance)
            fill.distance = DistanceText(record.distance->metres);
        calc_.guarded([&] {
            FillFromPhoto(calc_.rechner, fill, [&] {
                using Kind = photo::CameraChoice::Kind;
                if (facts.camera.kind == Kind::CatalogueRow)
                    calc_.chooseCamera(static_cast<int>(facts.camera.item));
                else if (facts.camera.kind == Kind::NewRow)
                    calc_.chooseCamera(calc_.cameras.AddCamera(facts.camera.row));
            });
        });
        AddCameraFacts(facts, calc_.cameras.Katalog(), calc_.rechner.Messwerte);
    }

    openedPath_ = path;
    RememberPhotoFolder(path);
    TPhotoWindow& window = EnsureWindow();
    if (preview.isEmpty())
        window.OpenFile(path);
    else
        window.OpenEncoded(path, preview);
    window.SetPanelLines(PhotoPanelLines(facts));
    measuring_->PhotoOpened();
    Present();
}

TPhotoWindow& TPhotoOpener::EnsureWindow() {
    if (!window_) {
        window_ = new TPhotoWindow();
        measuring_ =
            new TPhotoMeasuring(*window_, calc_.rechner, *geometry_, calc_.window, calc_.guarded);
        AcceptPhotoDrops(*window_, *this);
        placement_ = new TWindowPlacement(*window_, QStringLiteral("PhotoWindow"));
    }
    return *window_;
}

} // namespace quorvex

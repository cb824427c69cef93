// Header on the caller's thread, pixels on a pool thread, results back through queued calls.
//
// The worker never touches the loader: it posts to it through Shared, whose receiver pointer the
// loader clears under the mutex before it dies, and Qt drops calls still queued for a deleted
// object. A generation number drops the images of a photo that has since been replaced.

#include "PhotoImageLoader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMimeDatabase>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace quorvex {
namespace {

// The long side the first, reduced image should at least have: enough for a window of usual
// size at fit, while a 24 or 45 megapixel JPEG still decodes at 1/4 of its size.
constexpr int kFirstLongSide = 1280;

// Qt's own refusal stays a backstop a little above ours, so that our message is the one users
// see. Qt's default, 128 MB, would refuse every 45 megapixel camera's photos.
constexpr int kAllocationLimitMb = int(kMaxDecodedBytes >> 20) + 16;

// One decoding pass over either a file or bytes in memory.
class Reader {
  public:
    Reader(const QString& path, const QByteArray& encoded) {
        if (path.isEmpty()) {
            buffer_.setData(encoded);
            buffer_.open(QIODevice::ReadOnly);
            reader_.setDevice(&buffer_);
        } else {
            reader_.setFileName(path);
        }
        // The orientation is applied when drawing; see PhotoGeometry.
        reader_.setAutoTransform(false);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

  private:
    QBuffer buffer_;
    QImageReader reader_;
};

QTransform StoredToUpright(QImageIOHandler::Transformations t, QSize stored) {
    const qreal w = stored.width(), h = stored.height();
    QTransform m;
    // The order Qt documents: mirror, flip, then a quarter turn clockwise.
    if (t & QImageIOHandler::TransformationMirror)
        m *= QTransform(-1, 0, 0, 1, w, 0);
    if (t & QImageIOHandler::TransformationFlip)
        m *= QTransform(1, 0, 0, -1, 0, h);
    if (t & QImageIOHandler::TransformationRotate90)
        m *= QTransform(0, 1, -1, 0, h, 0);
    return m;
}

QSize Upright(QImageIOHandler::Transformations t, QSize stored) {
    return (t & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// In floating point: a header may claim sizes whose byte count overflows any integer.
double DecodedBytes(QSize size, QImage::Format format) {
    const int depth =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return double(size.width()) * size.height() * std::max(depth, 8) / 8;
}

// The largest reduction the decoder offers that keeps at least kFirstLongSide; 1 = none.
int ReductionFor(const QByteArray& format, QSize stored) {
    if (format != "jpeg")
        return 1; // other decoders would decode everything and then scale
    const int longSide = std::max(stored.width(), stored.height());
    for (int d : {8, 4, 2})
        if ((longSide + d - 1) / d >= kFirstLongSide)
            return d;
    return 1;
}

// Why a reader could not decode, in words for the user.
QString FailureMessage(QImageReader& reader, const QString& path, const QByteArray& encoded) {
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        return TPhotoImageLoader::tr("This image cannot be shown: the file was not found or "
                                     "cannot be read.");
    case QImageReader::UnsupportedFormatError: {
        QMimeDatabase mimes;
        const QMimeType type =
            path.isEmpty() ? mimes.mimeTypeForData(encoded) : mimes.mimeTypeForFile(path);
        if (type.name() == QLatin1String("application/x-zerosize") ||
            (path.isEmpty() && encoded.isEmpty()))
            return TPhotoImageLoader::tr("This image cannot be shown: the file is empty.");
        if (type.isValid() && !type.isDefault())
            return TPhotoImageLoader::tr("This image cannot be shown: the program has no decoder "
                                         "for %1 files.")
                .arg(type.comment());
        return TPhotoImageLoader::tr("This image cannot be shown: its format is not one the "
                                     "program can decode.");
    }
    default:
        return TPhotoImageLoader::tr("This image cannot be shown: its data are damaged or "
                                     "incomplete.");
    }
}

QString TooLargeMessage(QSize size, double bytes) {
    const QLocale locale;
    return TPhotoImageLoader::tr("This photo is too large to show: %1 × %2 pixels need %3 MB of "
                                 "memory, and the photo window shows photos of up to %4 MB "
                                 "(about %5 megapixels).")
        .arg(locale.toString(size.width()), locale.toString(size.height()),
             locale.toString(bytes / (1 << 20), 'f', 0), locale.toString(kMaxDecodedBytes >> 20),
             locale.toString(kMaxDecodedBytes / 4 / 1000000));
}

std::optional<QSize> UprightSizeFromHeader(const QString& path, const QByteArray& encoded) {
    Reader reader(path, encoded);
    const QSize stored = reader->size();
    if (!stored.isValid())
        return std::nullopt;
    return Upright(reader->transformation(), stored);
}

// Decodes run one at a time across all windows, so that a replaced photo's decode still under
// way never holds its full image while the next one is decoded.
std::mutex decodeOrder;

} // namespace

struct TPhotoImageLoader::Shared {
    std::mutex mutex;
    QObject* receiver = nullptr;
    std::atomic<quint64> generation{0};

    template <typename F> void Post(quint64 of, F call) {
        std::lock_guard lock(mutex);
        if (receiver == nullptr || generation != of)
            return;
        QMetaObject::invokeMethod(
            receiver,
            [this, of, call = std::move(call)] {
                if (generation == of)
                    call();
            },
            Qt::QueuedConnection);
    }
};

TPhotoGeometry GeometryOf(QSize stored, int transformation) {
    const auto t = QImageIOHandler::Transformations(transformation);
    return {stored, Upright(t, stored), StoredToUpright(t, stored)};
}

std::optional<QSize> UprightImageSize(const QString& path) {
    return UprightSizeFromHeader(path, {});
}

std::optional<QSize> UprightImageSize(const QByteArray& encoded) {
    return encoded.isEmpty() ? std::nullopt : UprightSizeFromHeader({}, encoded);
}

TPhotoImageLoader::TPhotoImageLoader(QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->receiver = this;
    // Qt's limit is one for the whole process; every reader is then held to our bound.
    QImageReader::setAllocationLimit(kAllocationLimitMb);
}

TPhotoImageLoader::~TPhotoImageLoader() {
    std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
}

void TPhotoImageLoader::Load(const QString& path) {
    Start(path, {});
}

void TPhotoImageLoader::LoadBytes(const QByteArray& encoded) {
    Start({}, encoded);
}

void TPhotoImageLoader::Start(const QString& path, const QByteArray& encoded) {
    const quint64 generation = ++shared_->generation;

    Reader header(path, encoded);
    const QSize stored = header->size();
    if (!header->canRead() || !stored.isValid() || stored.isEmpty()) {
        emit Failed(FailureMessage(*header, path, encoded));
        return;
    }
    const double bytes = DecodedBytes(stored, header->imageFormat());
    if (bytes > double(kMaxDecodedBytes)) {
        emit Failed(TooLargeMessage(stored, bytes));
        return;
    }
    const QImageIOHandler::Transformations transformation = header->transformation();
    emit Opened({stored, Upright(transformation, stored), StoredToUpright(transformation, stored)});

    const int reduction = ReductionFor(header->format(), stored);
    QThreadPool::globalInstance()->start([shared = shared_, generation, path, encoded, stored,
                                          reduction] {
        std::lock_guard order(decodeOrder);
        auto decode = [&](int d) -> bool {
            if (shared->generation != generation)
                return false;
            Reader reader(path, encoded);
            if (d > 1)
                reader->setScaledSize(
                    QSize((stored.width() + d - 1) / d, (stored.height() + d - 1) / d));
            const QImage image = reader->read();
            if (image.isNull()) {
                const QString message =
                    tr("This image cannot be shown: %1.").arg(reader->errorString());
                shared->Post(generation, [shared, message] {
                    emit static_cast<TPhotoImageLoader*>(shared->receiver)->Failed(message);
                });
                return false;
            }
            const double scale = double(image.width()) / stored.width();
            shared->Post(generation, [shared, image, scale] {
                emit static_cast<TPhotoImageLoader*>(shared->receiver)->ImageReady(image, scale);
            });
            return true;
        };
        if (reduction > 1 && !decode(reduction))
            return;
        decode(1);
    });
}

} // namespace quorvex

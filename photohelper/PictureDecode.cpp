// Qt's readers decode into a QImage laid over the shared memory, so that the pixels are written
// once; a plugin that makes its own image instead is copied over. libheif decodes into its own
// image, which is copied once. Truncated JPEGs: the decoder's warning says so, and the missing
// rows are the uniform grey block it fills them with.

#include "PictureDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <libheif/heif.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::photohelper {
namespace {

constexpr int kFirstLongSide = 1280;

std::atomic<bool> truncatedWarning{false};
QtMessageHandler previousHandler = nullptr;

// The JPEG decoder reports a file that ends early only as a warning.
void WatchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
        truncatedWarning = true;
    if (previousHandler)
        previousHandler(type, context, text);
}

// One reading pass over the source; Qt's reader then never opens a path itself.
class TReader {
  public:
    explicit TReader(const TSource& source) {
        if (source.descriptor >= 0) {
            const int own = ::dup(source.descriptor);
            ::lseek(own, 0, SEEK_SET);
            file_.open(own, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
            reader_.setDevice(&file_);
        } else {
            buffer_.setData(source.encoded);
            buffer_.open(QIODevice::ReadOnly);
            reader_.setDevice(&buffer_);
        }
        reader_.setAutoTransform(false);
    }
    QImageReader* operator->() { return &reader_; }

  private:
    QFile file_;
    QBuffer buffer_;
    QImageReader reader_;
};

struct THeif {
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context{heif_context_alloc(),
                                                                        &heif_context_free};
    heif_image_handle* handle = nullptr;
    const void* mapped = MAP_FAILED;
    std::size_t size = 0;

    explicit THeif(const TSource& source) {
        const void* data = source.encoded.constData();
        std::size_t bytes = static_cast<std::size_t>(source.encoded.size());
        if (source.descriptor >= 0) {
            struct stat status {};
            if (::fstat(source.descriptor, &status) != 0 || status.st_size <= 0)
                return;
            size = static_cast<std::size_t>(status.st_size);
            mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, source.descriptor, 0);
            if (mapped == MAP_FAILED)
                return;
            data = mapped;
            bytes = size;
        }
        if (heif_context_read_from_memory_without_copy(context.get(), data, bytes, nullptr).code !=
            heif_error_Ok)
            return;
        heif_context_get_primary_image_handle(context.get(), &handle);
    }
    ~THeif() {
        if (handle)
            heif_image_handle_release(handle);
        context.reset();
        if (mapped != MAP_FAILED)
            ::munmap(const_cast<void*>(mapped), size);
    }
    THeif(const THeif&) = delete;
    THeif& operator=(const THeif&) = delete;
};

int BytesPerLine(int width, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return int((qint64(width) * depth + 31) / 32 * 4);
}

// A sealed memfd of `bytes`, mapped for writing until Seal.
class TSharedPixels {
  public:
    explicit TSharedPixels(std::size_t bytes) : size_(bytes) {
        fd_ = ::memfd_create("quorvex-photo", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0)
            return;
        void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (at != MAP_FAILED)
            data_ = static_cast<uchar*>(at);
    }
    ~TSharedPixels() {
        Unmap();
        if (fd_ >= 0)
            ::close(fd_);
    }
    TSharedPixels(const TSharedPixels&) = delete;
    TSharedPixels& operator=(const TSharedPixels&) = delete;

    uchar* Data() const { return data_; }
    // The descriptor, sealed so that the calculator's mapping can neither shrink nor change.
    int Seal() {
        Unmap();
        if (::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) !=
            0)
            return -1;
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    void Unmap() {
        if (data_)
            ::munmap(data_, size_);
        data_ = nullptr;
    }
    int fd_ = -1;
    uchar* data_ = nullptr;
    std::size_t size_;
};

// The first row of the uniform block that ends the picture; -1 when its last row is not
// uniform.
long FirstRowOfUniformEnd(const QImage& image) {
    const auto uniformLike = [&](int y, const uchar* sample) {
        const int pixelBytes = image.depth() / 8;
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (std::memcmp(row + x * pixelBytes, sample, pixelBytes) != 0)
                return false;
        return true;
    };
    if (image.depth() < 8 || image.height() == 0)
        return -1;
    const uchar* sample = image.constScanLine(image.height() - 1);
    int y = image.height();
    while (y > 0 && uniformLike(y - 1, sample))
        --y;
    return y < image.height() ? y : -1;
}

TDecoded Shared(const QImage& image, double scale) {
    const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
    TSharedPixels pixels(bytes);
    if (!pixels.Data())
        throw std::bad_alloc();
    std::memcpy(pixels.Data(), image.constBits(), bytes);
    TDecoded decoded;
    decoded.image = {image.width(),       image.height(), image.bytesPerLine(),
                     int(image.format()), scale,          -1};
    decoded.memfd = pixels.Seal();
    return decoded;
}

std::optional<TDecoded> DecodeHeif(const TSource& source, QString& why) {
    THeif heif(source);
    heif_image* decoded = nullptr;
    if (heif.handle == nullptr || heif_decode_image(heif.handle, &decoded, heif_colorspace_RGB,
                                                    heif_chroma_interleaved_RGBA, nullptr)
                                          .code != heif_error_Ok) {
        why = QStringLiteral("This image cannot be shown: its data are damaged or incomplete.");
        return std::nullopt;
    }
    std::unique_ptr<heif_image, decltype(&heif_image_release)> owner(decoded, &heif_image_release);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0) {
        why = QStringLiteral("This image cannot be shown: its data are damaged or incomplete.");
        return std::nullopt;
    }
    const QImage view(plane, width, height, stride, QImage::Format_RGBA8888);
    return Shared(view, 1);
}

} // namespace

std::optional<THeader> ReadHeader(const TSource& source, QString& why) {
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(&WatchWarnings);
    THeader header;
    if (source.heif) {
        THeif heif(source);
        if (heif.handle == nullptr) {
            why = QStringLiteral("This image cannot be shown: its data are damaged or incomplete.");
            return std::nullopt;
        }
        // The size after the file's own rotation and mirroring, which the decoder applies.
        header.stored = QSize(heif_image_handle_get_width(heif.handle),
                              heif_image_handle_get_height(heif.handle));
        header.format = QImage::Format_RGBA8888;
        header.type = "heif";
        // The decoder's own planes (up to 16 bits, 4:4:4) beside the copy in shared memory.
        header.extraBytesPerPixel = 6;
    } else {
        TReader reader(source);
        header.stored = reader->size();
        if (!reader->canRead() || !header.stored.isValid() || header.stored.isEmpty()) {
            why = reader->error() == QImageReader::UnsupportedFormatError
                      ? QStringLiteral("This image cannot be shown: its format is not one the "
                                       "program can decode.")
                      : QStringLiteral("This image cannot be shown: its data are damaged or "
                                       "incomplete.");
            return std::nullopt;
        }
        header.transformation = int(reader->transformation());
        header.format = reader->imageFormat();
        header.type = reader->format();
    }
    if (header.stored.isEmpty()) {
        why = QStringLiteral("This image cannot be shown: its data are damaged or incomplete.");
        return std::nullopt;
    }
    return header;
}

double DecodedBytes(const THeader& header) {
    const int depth = header.format == QImage::Format_Invalid
                          ? 32
                          : QImage::toPixelFormat(header.format).bitsPerPixel();
    const double pixels = double(header.stored.width()) * header.stored.height();
    return pixels * (std::max(depth, 8) / 8.0 + header.extraBytesPerPixel);
}

int ReductionWithinBound(const THeader& header) {
    const double bytes = DecodedBytes(header);
    if (bytes <= double(kMaxDecodedBytes))
        return 1;
    if (header.type == "jpeg")
        for (int d : {2, 4, 8})
            if (bytes / (d * d) <= double(kMaxDecodedBytes))
                return d;
    return 0;
}

QString TooLargeMessage(const THeader& header) {
    const QLocale locale;
    return QStringLiteral("This photo is too large to show: %1 × %2 pixels need %3 MB of "
                          "memory, and the photo window shows photos of up to %4 MB.")
        .arg(locale.toString(header.stored.width()), locale.toString(header.stored.height()),
             locale.toString(DecodedBytes(header) / (1 << 20), 'f', 0),
             locale.toString(kMaxDecodedBytes >> 20));
}

int FirstReduction(const THeader& header) {
    if (header.type != "jpeg")
        return 1; // other decoders would decode everything and then scale
    const int longSide = std::max(header.stored.width(), header.stored.height());
    for (int d : {8, 4, 2})
        if ((longSide + d - 1) / d >= kFirstLongSide)
            return d;
    return 1;
}

std::optional<TDecoded> Decode(const TSource& source, const THeader& header, int reduction,
                               QString& why) {
    if (source.heif)
        return DecodeHeif(source, why);
    const QSize size = reduction > 1 ? QSize((header.stored.width() + reduction - 1) / reduction,
                                             (header.stored.height() + reduction - 1) / reduction)
                                     : header.stored;
    const QImage::Format format =
        header.format == QImage::Format_Invalid ? QImage::Format_ARGB32 : header.format;
    const int bytesPerLine = BytesPerLine(size.width(), format);
    TSharedPixels pixels(std::size_t(bytesPerLine) * std::size_t(size.height()));
    if (!pixels.Data())
        throw std::bad_alloc(); // past the address space limit: the helper's memory message
    QImage target(pixels.Data(), size.width(), size.height(), bytesPerLine, format);
    TReader reader(source);
    if (reduction > 1)
        reader->setScaledSize(size);
    truncatedWarning = false;
    if (!reader->read(&target) || target.isNull()) {
        why = QStringLiteral("This image cannot be shown: %1.").arg(reader->errorString());
        return std::nullopt;
    }
    // A picture of another size than its header said (a GIF whose frame is smaller than its
    // screen) would be measured in the header's pixels: refused.
    if (target.size() != size) {
        why = QStringLiteral("This image cannot be shown: its data are damaged or incomplete.");
        return std::nullopt;
    }
    const double scale = double(target.width()) / header.stored.width();
    // A file that ends early whose last rows are not one uniform block: its row is unknown, and
    // the picture's height stands for it.
    long missingFrom = -1;
    if (truncatedWarning) {
        missingFrom = FirstRowOfUniformEnd(target);
        if (missingFrom < 0)
            missingFrom = target.height();
    }
    std::optional<TDecoded> decoded;
    if (target.constBits() == pixels.Data()) {
        decoded = TDecoded{-1,
                           {target.width(), target.height(), target.bytesPerLine(),
                            int(target.format()), scale, -1}};
        target = QImage();
        decoded->memfd = pixels.Seal();
    } else {
        // The plugin made an image of its own: copied over once.
        decoded = Shared(target, scale);
    }
    decoded->image.missingFromRow = missingFrom >= 0 ? long(missingFrom / scale) : -1;
    return decoded;
}

} // namespace quorvex::photohelper

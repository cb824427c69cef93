// Qt's readers decode into a QImage laid over the shared memory, so that the pixels are written
// once; a plugin that makes its own image instead is copied over, which the header counts.
// libheif decodes into its own planes: an 8-bit picture without alpha as its red, green and blue
// planes, interleaved band by band straight into the shared memory (RgbPlanes.h); any other (alpha,
// deeper samples) into libheif's own RGBA image, which is copied once. Truncated JPEGs: the
// decoder's warning says so, and the missing rows are the uniform grey block it fills them with.

#include "PictureDecode.h"

#include "JpegDecode.h"
#include "RgbPlanes.h"
#include "SharedPixels.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <libheif/heif.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvex::photohelper {

static_assert(pixel_format::kRgb32 == QImage::Format_RGB32);
static_assert(pixel_format::kGrayscale8 == QImage::Format_Grayscale8);

namespace {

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
            buffer_.setData(source.encoded.data(), qsizetype(source.encoded.size()));
            buffer_.open(QIODevice::ReadOnly);
            reader_.setDevice(&buffer_);
        }
        reader_.setAutoTransform(false);
        // The plugin of the format the bytes gave, and no other: Qt would otherwise choose one
        // by the content, every plugin installed included.
        const std::string_view format = ReaderFormatName(source.format);
        reader_.setFormat(QByteArray(format.data(), qsizetype(format.size())));
        reader_.setAutoDetectImageFormat(false);
        reader_.setDecideFormatFromContent(false);
    }
    QImageReader* operator->() { return &reader_; }

  private:
    QFile file_;
    QBuffer buffer_;
    QImageReader reader_;
};

// The user's message for a read that failed, in the reader's own words.
std::string ReaderFailure(TReader& reader) {
    return "This image cannot be shown: " + reader->errorString().toStdString() + ".";
}

struct THeif {
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context{heif_context_alloc(),
                                                                        &heif_context_free};
    heif_image_handle* handle = nullptr;
    const void* mapped = MAP_FAILED;
    std::size_t size = 0;

    explicit THeif(const TSource& source) {
        const void* data = source.encoded.data();
        std::size_t bytes = source.encoded.size();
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

// Rows padded to 32 bits, whatever the decoder's own alignment: the calculator takes no more.
TDecoded Shared(const QImage& image, double scale) {
    const long bytesPerLine = PaddedBytesPerLine(image.width(), image.depth());
    TSharedPixels pixels(std::size_t(bytesPerLine) * std::size_t(image.height()),
                         TSharedPixels::TWriting::Written);
    if (!pixels.Valid())
        throw std::bad_alloc();
    const auto rowBytes = (std::size_t(image.width()) * std::size_t(image.depth()) + 7) / 8;
    bool written = true;
    if (image.bytesPerLine() == bytesPerLine)
        written = pixels.Write(0, image.constBits(), std::size_t(image.sizeInBytes()));
    else
        for (int y = 0; y < image.height() && written; ++y)
            written =
                pixels.Write(std::size_t(y) * std::size_t(bytesPerLine), image.constScanLine(y),
                             std::min(rowBytes, std::size_t(bytesPerLine)));
    if (!written)
        throw std::bad_alloc();
    TDecoded decoded;
    decoded.image = {image.width(), image.height(), bytesPerLine, int(image.format()), scale, -1};
    decoded.memfd = pixels.Seal();
    return decoded;
}

// Plugins known to decode into the image they are given, when its size and format are theirs.
bool DecodesInPlace(const QByteArray& type) {
    return type == "jpeg" || type == "png";
}

// Pictures whose pixels are indexes into a colour table: the table lives in the QImage, not in
// its pixels, so they cross to the calculator as colours.
bool Indexed(QImage::Format format) {
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
           format == QImage::Format_MonoLSB;
}

class TImagePluginDecoder final : public IPictureDecoder {
  public:
    explicit TImagePluginDecoder(double bound) {
        if (QCoreApplication::instance() == nullptr)
            application_ = std::make_unique<QCoreApplication>(argc_, argv_);
        QImageReader::setAllocationLimit(int(bound / (1 << 20)) + 16);
        previousHandler = qInstallMessageHandler(&WatchWarnings);
    }
    ~TImagePluginDecoder() override { qInstallMessageHandler(previousHandler); }

    std::optional<THeader> ReadHeader(const TSource& source, std::string& why) override {
        THeader header;
        if (source.Heif()) {
            THeif heif(source);
            if (heif.handle == nullptr) {
                why = kDamagedPicture;
                return std::nullopt;
            }
            // The size after the file's own rotation and mirroring, which the decoder applies.
            header.width = heif_image_handle_get_width(heif.handle);
            header.height = heif_image_handle_get_height(heif.handle);
            header.format = QImage::Format_RGBA8888;
            header.type = "heif";
            // The decoder's own planes (up to 16 bits, 4:4:4) beside the copy in shared memory.
            header.extraBytesPerPixel = 6;
        } else {
            if (ReaderFormatName(source.format).empty()) {
                why = kUnreadFormat;
                return std::nullopt;
            }
            TReader reader(source);
            const QSize stored = reader->size();
            if (!reader->canRead() || !stored.isValid() || stored.isEmpty()) {
                why = reader->error() == QImageReader::UnsupportedFormatError
                          ? "This image cannot be shown: its format is not one the program can "
                            "decode."
                          : kDamagedPicture;
                return std::nullopt;
            }
            header.width = stored.width();
            header.height = stored.height();
            header.transformation = int(reader->transformation());
            header.format = int(reader->imageFormat());
            header.type = reader->format().toStdString();
            const int depth = reader->imageFormat() == QImage::Format_Invalid
                                  ? 32
                                  : QImage::toPixelFormat(reader->imageFormat()).bitsPerPixel();
            header.bytesPerPixel = std::max(depth, 8) / 8.0;
            if (!DecodesInPlace(reader->format()))
                header.extraBytesPerPixel = header.bytesPerPixel;
            if (Indexed(reader->imageFormat())) {
                // Decoded as indexes, turned into colours, copied over.
                header.bytesPerPixel = 4;
                header.extraBytesPerPixel = 1 + 4;
            }
            header.reducible = reader->format() == "jpeg";
            // The coefficients of a JPEG of several scans, counted as the JPEG decoder counts
            // them: Qt's plugin is libjpeg too, and keeps them the same way.
            if (header.reducible)
                header.fixedBytes = JpegCoefficientBytes(source);
        }
        if (header.width <= 0 || header.height <= 0) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        return header;
    }

    std::optional<TDecoded> Decode(const TSource& source, const THeader& header, int reduction,
                                   std::string& why) override {
        if (source.Heif())
            return DecodeHeif(source, header, why);
        if (Indexed(QImage::Format(header.format)))
            return DecodeIndexed(source, header, why);
        const QSize stored(int(header.width), int(header.height));
        const QSize size = reduction > 1 ? QSize((stored.width() + reduction - 1) / reduction,
                                                 (stored.height() + reduction - 1) / reduction)
                                         : stored;
        const QImage::Format format = header.format == QImage::Format_Invalid
                                          ? QImage::Format_ARGB32
                                          : QImage::Format(header.format);
        const long bytesPerLine =
            PaddedBytesPerLine(size.width(), QImage::toPixelFormat(format).bitsPerPixel());
        TSharedPixels pixels(std::size_t(bytesPerLine) * std::size_t(size.height()));
        if (!pixels.Valid())
            throw std::bad_alloc(); // past the address space limit: the helper's memory message
        QImage target(pixels.Data(), size.width(), size.height(), bytesPerLine, format);
        TReader reader(source);
        if (reduction > 1)
            reader->setScaledSize(size);
        truncatedWarning = false;
        if (!reader->read(&target) || target.isNull()) {
            why = ReaderFailure(reader);
            return std::nullopt;
        }
        // A picture of another size than its header said (a GIF whose frame is smaller than its
        // screen) would be measured in the header's pixels: refused.
        if (target.size() != size) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        const double scale = double(target.width()) / stored.width();
        // A file that ends early whose last rows are not one uniform block: its row is unknown,
        // and the picture's height stands for it.
        long missingFrom = -1;
        if (truncatedWarning) {
            missingFrom = FirstRowOfUniformEnd(target.constBits(), target.width(), target.height(),
                                               target.bytesPerLine(), target.depth() / 8);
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

  private:
    static std::optional<TDecoded> DecodeIndexed(const TSource& source, const THeader& header,
                                                 std::string& why) {
        TReader reader(source);
        QImage indexed;
        if (!reader->read(&indexed) || indexed.isNull()) {
            why = ReaderFailure(reader);
            return std::nullopt;
        }
        if (indexed.width() != header.width || indexed.height() != header.height) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        const QImage colours = indexed.convertToFormat(
            indexed.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        indexed = QImage();
        return Shared(colours, 1);
    }

    // Whatever size libheif decodes: the helper holds it to the header's (HelperMain.cpp).
    static std::optional<TDecoded> DecodeHeif(const TSource& source, const THeader& header,
                                              std::string& why) {
        THeif heif(source);
        return DecodeHeifImage(heif.handle, header.width, why);
    }

    // The image of `handle`, its scale against a picture `fullWidth` wide: from its luma and
    // chroma where it can, else in libheif's RGBA.
    static std::optional<TDecoded> DecodeHeifImage(heif_image_handle* handle, long fullWidth,
                                                   std::string& why) {
        if (handle == nullptr) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        if (!heif_image_handle_has_alpha_channel(handle) &&
            heif_image_handle_get_luma_bits_per_pixel(handle) == 8 &&
            heif_image_handle_get_chroma_bits_per_pixel(handle) == 8) {
            std::optional<TDecoded> decoded = DecodeHeifPlanes(handle, fullWidth, why);
            if (decoded || !why.empty())
                return decoded;
        }
        return DecodeHeifRgba(handle, fullWidth, why);
    }

    // An 8-bit picture without alpha: libheif's red, green and blue planes interleaved into
    // RGB32 rows, each band of rows written into the memfd as soon as it is made and its rows'
    // pages of the planes given back. nullopt
    // with `why` empty when libheif gave other planes than asked: the file is then decoded
    // again, to RGBA.
    static std::optional<TDecoded> DecodeHeifPlanes(heif_image_handle* handle, long fullWidth,
                                                    std::string& why) {
        heif_image* decoded = nullptr;
        if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_444, nullptr)
                .code != heif_error_Ok) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        std::unique_ptr<heif_image, decltype(&heif_image_release)> owner(decoded,
                                                                         &heif_image_release);
        TRgbPlanes planes;
        int redStride = 0, greenStride = 0, blueStride = 0;
        planes.red = heif_image_get_plane_readonly(decoded, heif_channel_R, &redStride);
        planes.green = heif_image_get_plane_readonly(decoded, heif_channel_G, &greenStride);
        planes.blue = heif_image_get_plane_readonly(decoded, heif_channel_B, &blueStride);
        planes.redStride = redStride;
        planes.greenStride = greenStride;
        planes.blueStride = blueStride;
        planes.width = heif_image_get_width(decoded, heif_channel_R);
        planes.height = heif_image_get_height(decoded, heif_channel_R);
        if (heif_image_get_chroma_format(decoded) != heif_chroma_444 || !planes.red ||
            !planes.green || !planes.blue || planes.width <= 0 || planes.height <= 0)
            return std::nullopt;
        for (const heif_channel channel : {heif_channel_R, heif_channel_G, heif_channel_B})
            if (heif_image_get_bits_per_pixel(decoded, channel) != 8 ||
                heif_image_get_width(decoded, channel) != planes.width ||
                heif_image_get_height(decoded, channel) != planes.height)
                return std::nullopt;

        const long bytesPerLine = PaddedBytesPerLine(planes.width, 32);
        TSharedPixels pixels(std::size_t(bytesPerLine) * std::size_t(planes.height),
                             TSharedPixels::TWriting::Written);
        if (!pixels.Valid())
            throw std::bad_alloc();
        // A band of rows at a time: the interleaved rows stay in the cache until written.
        constexpr long kBandRows = 32;
        std::vector<std::uint32_t> band(std::size_t(bytesPerLine / 4) * kBandRows);
        for (long first = 0; first < planes.height; first += kBandRows) {
            const long rows = std::min(kBandRows, planes.height - first);
            InterleaveRows(planes, first, rows, band.data(), bytesPerLine);
            if (!pixels.Write(std::size_t(first) * std::size_t(bytesPerLine),
                              reinterpret_cast<const unsigned char*>(band.data()),
                              std::size_t(rows) * std::size_t(bytesPerLine)))
                throw std::bad_alloc(); // the system's memory is exhausted
            DropRowsBefore(planes, first + rows);
        }
        TDecoded result;
        result.image = {planes.width,
                        planes.height,
                        bytesPerLine,
                        pixel_format::kRgb32,
                        fullWidth > 0 ? double(planes.width) / double(fullWidth) : 1,
                        -1};
        result.memfd = pixels.Seal();
        return result;
    }

    static std::optional<TDecoded> DecodeHeifRgba(heif_image_handle* handle, long fullWidth,
                                                  std::string& why) {
        heif_image* decoded = nullptr;
        if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                              nullptr)
                .code != heif_error_Ok) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        std::unique_ptr<heif_image, decltype(&heif_image_release)> owner(decoded,
                                                                         &heif_image_release);
        int stride = 0;
        const uint8_t* plane =
            heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        const int width = heif_image_get_width(decoded, heif_channel_interleaved);
        const int height = heif_image_get_height(decoded, heif_channel_interleaved);
        if (!plane || width <= 0 || height <= 0) {
            why = kDamagedPicture;
            return std::nullopt;
        }
        const QImage view(plane, width, height, stride, QImage::Format_RGBA8888);
        return Shared(view, fullWidth > 0 ? double(width) / double(fullWidth) : 1);
    }

  public:
    // A HEIF file's thumbnail item (phones write one), when it is the picture made smaller: its
    // sides in the picture's proportion to within half a pixel.
    std::optional<TDecoded> FirstView(const TSource& source, const THeader& header) override {
        if (!source.Heif())
            return std::nullopt;
        THeif heif(source);
        heif_item_id id = 0;
        if (heif.handle == nullptr ||
            heif_image_handle_get_list_of_thumbnail_IDs(heif.handle, &id, 1) != 1)
            return std::nullopt;
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(heif.handle, id, &thumbnail).code != heif_error_Ok)
            return std::nullopt;
        std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> owner(
            thumbnail, &heif_image_handle_release);
        const long width = heif_image_handle_get_width(thumbnail);
        const long height = heif_image_handle_get_height(thumbnail);
        const bool smaller =
            width > 0 && height > 0 && width < header.width && height < header.height;
        // |width / W - height / H| within half a pixel of the thumbnail's.
        if (!smaller || 2 * std::abs(double(width) * double(header.height) -
                                     double(height) * double(header.width)) >
                            double(std::max(header.width, header.height)))
            return std::nullopt;
        std::string ignored;
        std::optional<TDecoded> view = DecodeHeifImage(thumbnail, header.width, ignored);
        if (view && view->image.width != width) {
            ::close(view->memfd);
            view.reset();
        }
        return view;
    }

  private:
    // Qt's image plugins are found through the application's library paths.
    inline static int argc_ = 1;
    inline static char name_[] = "quorvex-photo-helper";
    inline static char* argv_[] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

} // namespace

std::unique_ptr<IPictureDecoder> MakeImagePluginDecoder(double bound) {
    return std::make_unique<TImagePluginDecoder>(bound);
}

} // namespace quorvex::photohelper

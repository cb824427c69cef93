// libjpeg reports errors by a long jump: every call into it runs inside TDecompression::Run, and
// nothing with a destructor is made between the jump's target and the call that may jump; the
// row buffers live outside it. Rows go into the shared memory through TSharedPixels::Write a
// buffer of about a megabyte at a time: the helper never maps the whole picture.

#include "JpegDecode.h"

#include "DecodeBound.h"
#include "SharedPixels.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace quorvex::photohelper {
namespace {

// A progressive file makes the decoder go over the whole picture once a scan; encoders write
// about ten. Beyond this many, a file is made to exhaust the decoder.
constexpr int kMaxScans = 500;

// libjpeg's buffers beside the coefficients: a few rows of each component and its tables.
constexpr double kWorkingBytes = 16 << 20;

// The rows buffered before they are written into the shared memory.
constexpr std::size_t kRowBufferBytes = 1 << 20;

struct TErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    bool truncated = false;
    bool outOfMemory = false;
};

struct TProgress {
    jpeg_progress_mgr manager{};
    const std::atomic<bool>* stop = nullptr;
};

[[noreturn]] void Fail(j_common_ptr info) {
    auto* errors = reinterpret_cast<TErrors*>(info->err);
    // Out of memory, or past libjpeg's ceiling, which it meets by asking for a backing store.
    errors->outOfMemory =
        info->err->msg_code == JERR_OUT_OF_MEMORY || info->err->msg_code == JERR_NO_BACKING_STORE;
    std::longjmp(errors->jump, 1);
}

void Warn(j_common_ptr info, int level) {
    if (level >= 0)
        return; // trace messages
    if (info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<TErrors*>(info->err)->truncated = true;
    ++info->err->num_warnings;
}

// Called for each scan and each few rows: the ceiling on scans, and the stop asked for.
void WatchProgress(j_common_ptr info) {
    const auto* progress = reinterpret_cast<const TProgress*>(info->progress);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans ||
        (progress->stop != nullptr && progress->stop->load(std::memory_order_relaxed)))
        std::longjmp(reinterpret_cast<TErrors*>(info->err)->jump, 1);
}

// One pass of libjpeg over the source, from its first byte.
class TDecompression {
  public:
    TDecompression(const TSource& source, const std::atomic<bool>* stop) {
        info_.err = ::jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Fail;
        errors_.manager.emit_message = &Warn;
        progress_.manager.progress_monitor = &WatchProgress;
        progress_.stop = stop;
        if (!source.encoded.empty() || source.descriptor < 0) {
            encoded_ = &source.encoded;
        } else {
            const int own = ::dup(source.descriptor);
            file_ = own >= 0 ? ::fdopen(own, "rb") : nullptr;
            if (file_ == nullptr && own >= 0)
                ::close(own);
            if (file_ != nullptr)
                std::fseek(file_, 0, SEEK_SET);
        }
    }
    ~TDecompression() {
        if (created_)
            ::jpeg_destroy_decompress(&info_);
        if (file_ != nullptr)
            std::fclose(file_);
    }
    TDecompression(const TDecompression&) = delete;
    TDecompression& operator=(const TDecompression&) = delete;

    // Runs `steps` on the decompression, after creating it and reading the header the first
    // time; false when libjpeg gave up on the way.
    template <class Steps> bool Run(Steps&& steps) {
        if (file_ == nullptr && (encoded_ == nullptr || encoded_->empty()))
            return false;
        if (setjmp(errors_.jump) != 0)
            return false;
        if (!created_) {
            ::jpeg_create_decompress(&info_);
            created_ = true;
            info_.progress = &progress_.manager;
            if (file_ != nullptr)
                ::jpeg_stdio_src(&info_, file_);
            else
                ::jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(encoded_->data()),
                               static_cast<unsigned long>(encoded_->size()));
            ::jpeg_read_header(&info_, TRUE);
        }
        steps(info_);
        return true;
    }
    bool Truncated() const { return errors_.truncated; }
    bool OutOfMemory() const { return errors_.outOfMemory; }

  private:
    jpeg_decompress_struct info_{};
    TErrors errors_;
    TProgress progress_;
    std::FILE* file_ = nullptr;
    const std::string* encoded_ = nullptr;
    bool created_ = false;
};

// The whole picture's coefficients, which a file of several scans keeps while it decodes:
// 64 coefficients of two bytes for each block of each component, at full size whatever the
// output's scale.
double CoefficientBytes(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode && info.comps_in_scan >= info.num_components)
        return 0;
    double blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        const auto roundUp = [](double value, int step) { return std::ceil(value / step) * step; };
        blocks += roundUp(component.width_in_blocks, component.h_samp_factor) *
                  roundUp(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * sizeof(JBLOCK);
}

// The output's layout at one reduction.
struct TLayout {
    long width = 0;
    long height = 0;
    long bytesPerLine = 0;
    int bytesPerPixel = 4;
};

TLayout LayoutOf(const THeader& header, int reduction) {
    TLayout layout;
    layout.bytesPerPixel = header.format == pixel_format::kGrayscale8 ? 1 : 4;
    layout.width = (header.width + reduction - 1) / reduction;
    layout.height = (header.height + reduction - 1) / reduction;
    layout.bytesPerLine = PaddedBytesPerLine(layout.width, 8 * layout.bytesPerPixel);
    return layout;
}

// The output format, the scale, and libjpeg's own ceiling: what the bound leaves beside the
// result, with room for its own buffers of a few rows, which the bound does not count. False
// when the picture's size is not the header's (changed since the header was read).
bool SetUpOutput(jpeg_decompress_struct& info, const TLayout& layout, int reduction, double room) {
    info.out_color_space = layout.bytesPerPixel == 1 ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(reduction);
    ::jpeg_calc_output_dimensions(&info);
    info.mem->max_memory_to_use = long(room + kWorkingBytes);
    return long(info.output_width) == layout.width && long(info.output_height) == layout.height;
}

// Rows of the output read into a buffer of about kRowBufferBytes and written into the shared
// memory from there. Made outside TDecompression::Run; its calls inside it never throw.
class TRowWriter {
  public:
    TRowWriter(TSharedPixels& pixels, const TLayout& layout)
        : pixels_(pixels), layout_(layout),
          capacity_(std::max<long>(16, long(kRowBufferBytes) / layout.bytesPerLine)),
          buffer_(std::size_t(capacity_ * layout.bytesPerLine), 0) {}

    // Reads the output pass's rows through libjpeg, all of them.
    void ReadAll(jpeg_decompress_struct& info) {
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[16];
            const long first = long(info.output_scanline);
            const long inBuffer = first - written_;
            const long count = std::min<long>({16, capacity_ - inBuffer, layout_.height - first});
            for (long i = 0; i < count; ++i)
                rows[i] = Row(inBuffer + i);
            ::jpeg_read_scanlines(&info, rows, JDIMENSION(count));
            if (long(info.output_scanline) - written_ == capacity_)
                Flush(long(info.output_scanline));
        }
        Flush(long(info.output_scanline));
    }
    bool Failed() const { return failed_; }

  private:
    unsigned char* Row(long i) { return buffer_.data() + i * layout_.bytesPerLine; }
    void Flush(long upTo) {
        const std::size_t bytes = std::size_t((upTo - written_) * layout_.bytesPerLine);
        if (bytes > 0 &&
            !pixels_.Write(std::size_t(written_ * layout_.bytesPerLine), buffer_.data(), bytes))
            failed_ = true;
        written_ = upTo;
    }

    TSharedPixels& pixels_;
    TLayout layout_;
    long capacity_;
    std::vector<unsigned char> buffer_;
    long written_ = 0;
    bool failed_ = false;
};

// A view reduced by `reduction` sampled from the full-size rows of an output pass: the pixel
// nearest the middle of each square of reduction × reduction.
class TSampledView {
  public:
    TSampledView(const THeader& header, int reduction)
        : full_(LayoutOf(header, 1)), view_(LayoutOf(header, reduction)), reduction_(reduction),
          scratch_(std::size_t(16 * full_.bytesPerLine)),
          pixels_(std::size_t(view_.bytesPerLine * view_.height), 0) {}

    void ReadAll(jpeg_decompress_struct& info) {
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[16];
            const long first = long(info.output_scanline);
            const long count = std::min<long>(16, full_.height - first);
            for (long i = 0; i < count; ++i)
                rows[i] = scratch_.data() + i * full_.bytesPerLine;
            const long got = long(::jpeg_read_scanlines(&info, rows, JDIMENSION(count)));
            for (long i = 0; i < got; ++i)
                Sample(first + i, scratch_.data() + i * full_.bytesPerLine);
        }
    }
    const TLayout& Layout() const { return view_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }

  private:
    long Centre(long i, long size) const {
        return std::min(i * reduction_ + reduction_ / 2, size - 1);
    }
    void Sample(long y, const unsigned char* row) {
        const long viewY = y / reduction_;
        if (Centre(viewY, full_.height) != y)
            return;
        unsigned char* out = pixels_.data() + viewY * view_.bytesPerLine;
        const int size = full_.bytesPerPixel;
        for (long x = 0; x < view_.width; ++x)
            std::memcpy(out + x * size, row + Centre(x, full_.width) * size, std::size_t(size));
    }

    TLayout full_;
    TLayout view_;
    long reduction_;
    std::vector<unsigned char> scratch_;
    std::vector<unsigned char> pixels_;
};

std::size_t BytesOf(const TLayout& layout) {
    return std::size_t(layout.bytesPerLine) * std::size_t(layout.height);
}

// The shared memory could not be had: past the address space limit, which gives the helper's
// memory message.
void Require(const TSharedPixels& pixels) {
    if (!pixels.Valid())
        throw std::bad_alloc();
}

// The sealed result, with the first missing row of a file that ended early (read back from the
// shared memory), in the full resolution's rows.
TDecoded Finished(TSharedPixels& pixels, const TLayout& layout, const THeader& header,
                  bool truncated) {
    const double scale = double(layout.width) / header.width;
    long missingFrom = -1;
    if (truncated) {
        const unsigned char* bits = pixels.View();
        missingFrom = bits ? FirstRowOfUniformEnd(bits, layout.width, layout.height,
                                                  layout.bytesPerLine, layout.bytesPerPixel)
                           : -1;
        pixels.Unview();
        if (missingFrom < 0)
            missingFrom = layout.height;
    }
    TDecoded decoded;
    decoded.image = {
        layout.width,  layout.height, layout.bytesPerLine,
        header.format, scale,         missingFrom >= 0 ? long(missingFrom / scale) : -1};
    decoded.memfd = pixels.Seal();
    return decoded;
}

// The outcome of a pass that did not finish: the memory message, the damaged picture's, or
// nothing when it was stopped.
std::optional<TDecoded> Failure(const TDecompression& jpeg, const std::atomic<bool>* stop,
                                std::string& why) {
    if (jpeg.OutOfMemory())
        throw std::bad_alloc();
    if (stop == nullptr || !stop->load())
        why = kDamagedPicture;
    return std::nullopt;
}

// An output pass of the whole picture (`pass`, which reads its rows through the writer) into new
// shared memory for `layout`, and its outcome.
template <class Pass>
std::optional<TDecoded> WrittenPass(TDecompression& jpeg, const THeader& header,
                                    const TLayout& layout, const std::atomic<bool>& stop,
                                    std::string& why, Pass&& pass) {
    TSharedPixels pixels(BytesOf(layout), TSharedPixels::TWriting::Written);
    Require(pixels);
    TRowWriter writer(pixels, layout);
    if (!jpeg.Run([&](jpeg_decompress_struct& info) { pass(info, writer); }))
        return Failure(jpeg, &stop, why);
    if (writer.Failed())
        throw std::bad_alloc();
    return Finished(pixels, layout, header, jpeg.Truncated());
}

// Every component's first coefficients (its DC) have been read by the scans so far; a file of
// scans that are not progressive (libjpeg keeps no such count for them) after its first.
bool EveryComponentBegun(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode || info.coef_bits == nullptr)
        return true;
    for (int c = 0; c < info.num_components; ++c)
        if (info.coef_bits[c][0] < 0)
            return false;
    return true;
}

} // namespace

double JpegCoefficientBytes(const TSource& source) {
    TDecompression jpeg(source, nullptr);
    double bytes = 0;
    if (!jpeg.Run([&](jpeg_decompress_struct& info) { bytes = CoefficientBytes(info); }))
        return 0;
    return bytes;
}

int TransformationOfOrientation(int orientation) {
    // 1 upright, 2 mirrored, 3 half turn, 4 flipped, 5 mirrored and quarter turn, 6 quarter turn
    // clockwise, 7 flipped and quarter turn, 8 three quarter turns.
    static constexpr int kBits[] = {0, 0, 1, 3, 2, 5, 4, 6, 7};
    return orientation >= 1 && orientation <= 8 ? kBits[orientation] : 0;
}

std::optional<THeader> TJpegDecoder::ReadHeader(const TSource& source, std::string& why) {
    TDecompression jpeg(source, nullptr);
    THeader header;
    bool otherColours = false;
    const bool read = jpeg.Run([&](jpeg_decompress_struct& info) {
        otherColours = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        header.width = long(info.image_width);
        header.height = long(info.image_height);
        header.fixedBytes = CoefficientBytes(info);
        header.progressive = info.progressive_mode;
        const bool grey = info.num_components == 1;
        header.format = grey ? pixel_format::kGrayscale8 : pixel_format::kRgb32;
        header.bytesPerPixel = grey ? 1 : 4;
    });
    if (!read || header.width <= 0 || header.height <= 0) {
        why = kDamagedPicture;
        return std::nullopt;
    }
    if (otherColours)
        return std::nullopt; // the image library's decoder turns ink into light
    header.type = "jpeg";
    header.reducible = true;
    return header;
}

std::optional<TDecoded> TJpegDecoder::Decode(const TSource& source, const THeader& header,
                                             int reduction, std::string& why) {
    const std::atomic<bool> never{false};
    return Decode(source, header, reduction, why, never);
}

std::optional<TDecoded> TJpegDecoder::Decode(const TSource& source, const THeader& header,
                                             int reduction, std::string& why,
                                             const std::atomic<bool>& stop) {
    TDecompression jpeg(source, &stop);
    const TLayout layout = LayoutOf(header, reduction);
    const double room = bound_ - (DecodedBytes(header, reduction) - header.fixedBytes);
    bool sized = false;
    if (!jpeg.Run([&](jpeg_decompress_struct& info) {
            sized = SetUpOutput(info, layout, reduction, room);
        }) ||
        !sized) {
        if (!stop.load())
            why = kDamagedPicture; // or changed since its header was read
        return std::nullopt;
    }
    return WrittenPass(jpeg, header, layout, stop, why,
                       [](jpeg_decompress_struct& info, TRowWriter& writer) {
                           ::jpeg_start_decompress(&info);
                           writer.ReadAll(info);
                           ::jpeg_finish_decompress(&info);
                       });
}

std::optional<TDecoded> TJpegDecoder::DecodeWithFirstView(const TSource& source,
                                                          const THeader& header, int viewReduction,
                                                          const std::function<void(TDecoded)>& view,
                                                          std::string& why,
                                                          const std::atomic<bool>& stop) {
    TDecompression jpeg(source, &stop);
    const TLayout layout = LayoutOf(header, 1);
    const double room = bound_ - (DecodedBytes(header) - header.fixedBytes);
    bool sized = false;
    if (!jpeg.Run([&](jpeg_decompress_struct& info) {
            sized = SetUpOutput(info, layout, 1, room);
            info.buffered_image = TRUE;
        }) ||
        !sized) {
        if (!stop.load())
            why = kDamagedPicture;
        return std::nullopt;
    }
    // The first view: the first scans, up to the one that begins the last component, shown
    // as they stand (their blocks flat: no smoothing between them, the fast transform).
    TSampledView first(header, viewReduction);
    const bool viewed = jpeg.Run([&](jpeg_decompress_struct& info) {
        ::jpeg_start_decompress(&info);
        int state = JPEG_SUSPENDED;
        while (state != JPEG_REACHED_EOI &&
               !(state == JPEG_SCAN_COMPLETED && EveryComponentBegun(info)))
            state = ::jpeg_consume_input(&info);
        info.do_block_smoothing = FALSE;
        info.dct_method = JDCT_IFAST;
        ::jpeg_start_output(&info, info.input_scan_number);
        first.ReadAll(info);
        ::jpeg_finish_output(&info);
    });
    if (!viewed)
        return Failure(jpeg, &stop, why);
    {
        TSharedPixels viewPixels(BytesOf(first.Layout()), TSharedPixels::TWriting::Written);
        Require(viewPixels);
        if (!viewPixels.Write(0, first.Pixels().data(), first.Pixels().size()))
            throw std::bad_alloc();
        view(Finished(viewPixels, first.Layout(), header, false));
    }
    return WrittenPass(jpeg, header, layout, stop, why,
                       [](jpeg_decompress_struct& info, TRowWriter& writer) {
                           while (!::jpeg_input_complete(&info))
                               if (::jpeg_consume_input(&info) == JPEG_SUSPENDED)
                                   break;
                           info.do_block_smoothing = TRUE;
                           info.dct_method = JDCT_ISLOW;
                           ::jpeg_start_output(&info, info.input_scan_number);
                           writer.ReadAll(info);
                           ::jpeg_finish_output(&info);
                           ::jpeg_finish_decompress(&info);
                       });
}

} // namespace quorvex::photohelper

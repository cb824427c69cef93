// libjpeg reports errors by a long jump: every call into it runs inside TDecompression::Run, and
// nothing with a destructor is made between the jump's target and the call that may jump.

#include "JpegDecode.h"

#include "DecodeBound.h"
#include "SharedPixels.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <unistd.h>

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

struct TErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    bool truncated = false;
    bool outOfMemory = false;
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

void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        std::longjmp(reinterpret_cast<TErrors*>(info->err)->jump, 1);
}

// One pass of libjpeg over the source, from its first byte.
class TDecompression {
  public:
    explicit TDecompression(const TSource& source) {
        info_.err = ::jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Fail;
        errors_.manager.emit_message = &Warn;
        progress_.progress_monitor = &LimitScans;
        if (source.descriptor >= 0) {
            const int own = ::dup(source.descriptor);
            file_ = own >= 0 ? ::fdopen(own, "rb") : nullptr;
            if (file_ == nullptr && own >= 0)
                ::close(own);
            if (file_ != nullptr)
                std::fseek(file_, 0, SEEK_SET);
        } else {
            encoded_ = &source.encoded;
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
        if (file_ == nullptr && encoded_ == nullptr)
            return false;
        if (setjmp(errors_.jump) != 0)
            return false;
        if (!created_) {
            ::jpeg_create_decompress(&info_);
            created_ = true;
            info_.progress = &progress_;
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
    jpeg_progress_mgr progress_{};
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

} // namespace

bool LooksLikeJpeg(std::string_view head) {
    return head.size() >= 3 && head.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3);
}

int TransformationOfOrientation(int orientation) {
    // 1 upright, 2 mirrored, 3 half turn, 4 flipped, 5 mirrored and quarter turn, 6 quarter turn
    // clockwise, 7 flipped and quarter turn, 8 three quarter turns.
    static constexpr int kBits[] = {0, 0, 1, 3, 2, 5, 4, 6, 7};
    return orientation >= 1 && orientation <= 8 ? kBits[orientation] : 0;
}

std::optional<THeader> TJpegDecoder::ReadHeader(const TSource& source, std::string& why) {
    TDecompression jpeg(source);
    THeader header;
    bool otherColours = false;
    const bool read = jpeg.Run([&](jpeg_decompress_struct& info) {
        otherColours = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        header.width = long(info.image_width);
        header.height = long(info.image_height);
        header.fixedBytes = CoefficientBytes(info);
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
    TDecompression jpeg(source);
    long width = 0, height = 0;
    const int bytesPerPixel = header.format == pixel_format::kGrayscale8 ? 1 : 4;
    const double resultBytes = DecodedBytes(header, reduction) - header.fixedBytes;
    bool ready = jpeg.Run([&](jpeg_decompress_struct& info) {
        info.out_color_space = bytesPerPixel == 1 ? JCS_GRAYSCALE : JCS_EXT_BGRX;
        info.scale_num = 1;
        info.scale_denom = static_cast<unsigned>(reduction);
        ::jpeg_calc_output_dimensions(&info);
        width = long(info.output_width);
        height = long(info.output_height);
        // libjpeg's own ceiling: what the bound leaves beside the result, with room for its
        // own buffers of a few rows, which the bound does not count.
        info.mem->max_memory_to_use = long(bound_ - resultBytes + kWorkingBytes);
    });
    if (!ready || width != (header.width + reduction - 1) / reduction ||
        height != (header.height + reduction - 1) / reduction) {
        why = kDamagedPicture; // or changed since its header was read
        return std::nullopt;
    }
    const long bytesPerLine = PaddedBytesPerLine(width, 8 * bytesPerPixel);
    TSharedPixels pixels(std::size_t(bytesPerLine) * std::size_t(height));
    if (pixels.Data() == nullptr)
        throw std::bad_alloc(); // past the address space limit: the helper's memory message
    unsigned char* const bits = pixels.Data();
    ready = jpeg.Run([&](jpeg_decompress_struct& info) {
        ::jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[16];
            const long first = long(info.output_scanline);
            const long count = std::min<long>(16, height - first);
            for (long i = 0; i < count; ++i)
                rows[i] = bits + (first + i) * bytesPerLine;
            ::jpeg_read_scanlines(&info, rows, JDIMENSION(count));
        }
        ::jpeg_finish_decompress(&info);
    });
    if (!ready) {
        if (jpeg.OutOfMemory())
            throw std::bad_alloc();
        why = kDamagedPicture;
        return std::nullopt;
    }
    const double scale = double(width) / header.width;
    long missingFrom = -1;
    if (jpeg.Truncated()) {
        missingFrom = FirstRowOfUniformEnd(bits, width, height, bytesPerLine, bytesPerPixel);
        if (missingFrom < 0)
            missingFrom = height;
    }
    TDecoded decoded;
    decoded.image = {width,         height, bytesPerLine,
                     header.format, scale,  missingFrom >= 0 ? long(missingFrom / scale) : -1};
    decoded.memfd = pixels.Seal();
    return decoded;
}

} // namespace quorvex::photohelper

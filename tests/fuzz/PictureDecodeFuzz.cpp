// Fuzz target for the photo helper's picture decoding, with its bound. Input: the bytes of an
// encoded picture (JPEG, PNG, WebP, TIFF, GIF, BMP, HEIC, AVIF...), given to the JPEG decoder as
// the photo file itself (through a memfd) and as the file read into memory, and to the image
// plugin decoder as an embedded preview is.
//
// A header a decoder accepts gives a size; a picture within the bound then decodes, reduced and
// full, to exactly that size (or fails with a message), into shared memory that is sealed and
// holds every row; a progressive JPEG also once with its first view from its first scans. Pictures
// above a bound far below the helper's own are skipped only to keep each run short.

#include "DecodeBound.h"
#include "FileKind.h"
#include "FuzzSupport.h"
#include "JpegDecode.h"
#include "PictureDecode.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace quorvex::photohelper;

constexpr double kFuzzBound = 64.0 * (1 << 20);

void CheckDecoded(const std::optional<TDecoded>& decoded, const std::string& why,
                  const TSource& source, const THeader& header, int reduction,
                  std::string_view input) {
    if (!decoded) {
        if (why.empty())
            quorvex::fuzz::Fail("a failed decode without a message", input);
        return;
    }
    const long width = (header.width + reduction - 1) / reduction;
    const long height = (header.height + reduction - 1) / reduction;
    if (!source.Heif() && (decoded->image.width != width || decoded->image.height != height))
        quorvex::fuzz::Fail("a decoded size other than the header's", input);
    struct stat status {};
    const int seals = ::fcntl(decoded->memfd, F_GET_SEALS);
    if (::fstat(decoded->memfd, &status) != 0 ||
        status.st_size < decoded->image.bytesPerLine * decoded->image.height ||
        (seals & F_SEAL_WRITE) == 0 || (seals & F_SEAL_SHRINK) == 0)
        quorvex::fuzz::Fail("shared memory that is not sealed or too small", input);
    ::close(decoded->memfd);
}

void Check(IPictureDecoder& decoder, const TSource& source, const THeader& header, int reduction,
           std::string_view input) {
    std::string why;
    CheckDecoded(decoder.Decode(source, header, reduction, why), why, source, header, reduction,
                 input);
}

void CheckFirstView(TJpegDecoder& jpeg, const TSource& source, const THeader& header,
                    std::string_view input) {
    const int reduction = std::max(FirstReduction(header), 2);
    const std::atomic<bool> never{false};
    std::string why;
    int views = 0;
    const std::optional<TDecoded> full = jpeg.DecodeWithFirstView(
        source, header, reduction,
        [&](const TDecoded& view) {
            ++views;
            CheckDecoded(view, "", source, header, reduction, input);
        },
        why, never);
    if (full && views != 1)
        quorvex::fuzz::Fail("a full progressive picture without its first view before it", input);
    CheckDecoded(full, why, source, header, 1, input);
}

// `last`: no other decoder is left, so a refusal must say why.
void DecodeWith(IPictureDecoder& decoder, const TSource& source, std::string_view input,
                bool last) {
    std::string why;
    const std::optional<THeader> header = decoder.ReadHeader(source, why);
    if (!header) {
        if (last && why.empty())
            quorvex::fuzz::Fail("a refused header without a message", input);
        return;
    }
    if (header->width <= 0 || header->height <= 0)
        quorvex::fuzz::Fail("an accepted header without pixels", input);
    if (DecodedBytes(*header) > kFuzzBound)
        return;
    if (const int reduction = FirstReduction(*header); reduction > 1)
        Check(decoder, source, *header, reduction, input);
    Check(decoder, source, *header, 1, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<IPictureDecoder> plugins = MakeImagePluginDecoder(kFuzzBound);
    static TJpegDecoder jpeg(kFuzzBound);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TSource preview;
    preview.encoded = std::string(input);
    preview.format = PictureFormatOf(input);
    DecodeWith(*plugins, preview, input, true);

    if (preview.format == TPictureFormat::Jpeg) {
        TSource file;
        file.descriptor = ::memfd_create("fuzz-photo", MFD_CLOEXEC);
        if (file.descriptor < 0 ||
            ::write(file.descriptor, input.data(), input.size()) != ssize_t(input.size()))
            quorvex::fuzz::Fail("no memory file for the input", input);
        DecodeWith(jpeg, file, input, false);
        ::close(file.descriptor);
        TSource inMemory;
        inMemory.encoded = std::string(input);
        DecodeWith(jpeg, inMemory, input, false);
        std::string why;
        if (const std::optional<THeader> header = jpeg.ReadHeader(inMemory, why);
            header && header->progressive && DecodedBytes(*header) <= kFuzzBound)
            CheckFirstView(jpeg, inMemory, *header, input);
    }
    return 0;
}

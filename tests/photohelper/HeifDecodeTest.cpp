// The image plugin decoder on HEIF pictures written here with libheif: its pixels in shared memory
// against libheif's own RGBA decode of the same file, sample for sample, with and without a colour
// profile box, at odd sides (the last column's and row's chroma), wide enough that the pages of its
// planes are given back band by band, and with alpha, which it leaves to libheif's RGBA.

#include "DecodeBound.h"
#include "PictureDecode.h"
#include "SealedPixels.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <libheif/heif.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace quorvex::photohelper;

namespace {

struct TProfile {
    int matrix = 6;
    bool fullRange = true;
};

struct THeifKind {
    int width = 64;
    int height = 48;
    std::optional<TProfile> profile; // none: the file has no colour profile
    bool alpha = false;
};

// A seeded texture: every sample random, so that each chroma sample differs from its neighbours
// and a chroma taken from the wrong block or matrix shows.
std::vector<std::uint8_t> Texture(int width, int height, int channels) {
    std::minstd_rand random(23);
    std::vector<std::uint8_t> samples(std::size_t(width) * std::size_t(height) *
                                      std::size_t(channels));
    for (std::uint8_t& sample : samples)
        sample = std::uint8_t(random() % 256);
    return samples;
}

// libheif writes its colour profile as BT.601 at full range whatever it is told; the matrix and
// range asked for are then written into the file's profile box, so that libheif's own decode
// reads the same samples through them.
void SetProfile(const std::string& path, const TProfile& profile) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const std::size_t at = bytes.find("colrnclx");
    ASSERT_NE(at, std::string::npos) << "libheif wrote no colour profile";
    const std::size_t matrix = at + 8 + 4; // after the primaries and the transfer
    bytes[matrix] = 0;
    bytes[matrix + 1] = char(profile.matrix);
    bytes[matrix + 2] = profile.fullRange ? char(0x80) : 0;
    file.seekp(0);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteHeif(const THeifKind& kind, const std::string& path) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    ASSERT_EQ(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code,
              heif_error_Ok);
    heif_encoder_set_lossy_quality(encoder, 90);
    const int channels = kind.alpha ? 4 : 3;
    heif_image* image = nullptr;
    heif_image_create(kind.width, kind.height, heif_colorspace_RGB,
                      kind.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                      &image);
    heif_image_add_plane(image, heif_channel_interleaved, kind.width, kind.height, 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const std::vector<std::uint8_t> texture = Texture(kind.width, kind.height, channels);
    const std::size_t rowBytes = std::size_t(kind.width) * std::size_t(channels);
    for (int y = 0; y < kind.height; ++y)
        std::copy_n(texture.begin() + std::ptrdiff_t(y * rowBytes), rowBytes, plane + y * stride);
    heif_encoding_options* options = heif_encoding_options_alloc();
    heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
    if (kind.profile) {
        options->output_nclx_profile = nclx;
        options->macOS_compatibility_workaround_no_nclx_profile = 0;
    }
    ASSERT_EQ(heif_context_encode_image(context, image, encoder, options, nullptr).code,
              heif_error_Ok);
    ASSERT_EQ(heif_context_write_to_file(context, path.c_str()).code, heif_error_Ok);
    heif_nclx_color_profile_free(nclx);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    if (kind.profile)
        SetProfile(path, *kind.profile);
}

// libheif's own decode of the file: rows of R, G, B, A bytes, 4 a pixel.
struct TReference {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

TReference LibheifRgba(const std::string& path) {
    TReference reference;
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    EXPECT_EQ(heif_context_read_from_file(context, path.c_str(), nullptr).code, heif_error_Ok);
    EXPECT_EQ(heif_context_get_primary_image_handle(context, &handle).code, heif_error_Ok);
    EXPECT_EQ(heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                                nullptr)
                  .code,
              heif_error_Ok);
    int stride = 0;
    const std::uint8_t* plane =
        heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    reference.width = heif_image_get_width(image, heif_channel_interleaved);
    reference.height = heif_image_get_height(image, heif_channel_interleaved);
    for (int y = 0; y < reference.height; ++y)
        reference.rgba.insert(reference.rgba.end(), plane + y * stride,
                              plane + y * stride + 4 * reference.width);
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return reference;
}

// The decoder's picture of the file at full size, through the file's descriptor as the helper
// decodes it.
std::optional<TDecoded> DecodeFile(const std::string& path) {
    const std::unique_ptr<IPictureDecoder> decoder =
        MakeImagePluginDecoder(double(kDefaultMaxDecodedBytes));
    TSource source;
    source.descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    source.format = TPictureFormat::Heif;
    std::string why;
    const std::optional<THeader> header = decoder->ReadHeader(source, why);
    std::optional<TDecoded> decoded;
    if (header)
        decoded = decoder->Decode(source, *header, 1, why);
    EXPECT_TRUE(decoded.has_value()) << why;
    ::close(source.descriptor);
    return decoded;
}

// The largest difference of any red, green or blue sample between the two pictures; alpha too
// where the decoded picture has one.
int LargestDifference(const TDecoded& decoded, const std::vector<unsigned char>& pixels,
                      const TReference& reference) {
    const bool rgb32 = decoded.image.format == pixel_format::kRgb32;
    int largest = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const unsigned char* ours = pixels.data() + y * decoded.image.bytesPerLine + 4 * x;
            const std::uint8_t* theirs = reference.rgba.data() + (y * reference.width + x) * 4;
            // RGB32 words are B, G, R, 255 in memory; RGBA8888 is libheif's own order.
            const int order[4] = {rgb32 ? 2 : 0, 1, rgb32 ? 0 : 2, 3};
            for (int channel = 0; channel < (rgb32 ? 3 : 4); ++channel)
                largest =
                    std::max(largest, std::abs(int(ours[order[channel]]) - int(theirs[channel])));
        }
    return largest;
}

} // namespace

TEST(HeifDecode, PixelsAreLibheifsOwn) {
    constexpr int kRgba8888 = 17; // the window's image library's number for R, G, B, A bytes
    const struct {
        const char* name;
        THeifKind kind;
        int format;
    } cases[] = {
        {"no colour profile", {64, 48, {}, false}, pixel_format::kRgb32},
        {"odd sides: the last column's and row's chroma",
         {67, 45, {}, false},
         pixel_format::kRgb32},
        {"a profile box of BT.601", {64, 48, TProfile{6, true}, false}, pixel_format::kRgb32},
        {"a profile box of BT.709, studio range",
         {33, 17, TProfile{1, false}, false},
         pixel_format::kRgb32},
        {"bands of rows whose pages are given back as they are done",
         {1536, 100, {}, false},
         pixel_format::kRgb32},
        {"alpha: libheif's RGBA", {64, 48, {}, true}, kRgba8888},
    };
    quorvex::testing::ScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (scratch / "picture.heic").string();
        WriteHeif(c.kind, path);
        const TReference reference = LibheifRgba(path);
        const std::optional<TDecoded> decoded = DecodeFile(path);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->image.width, c.kind.width);
        EXPECT_EQ(decoded->image.height, c.kind.height);
        EXPECT_EQ(decoded->image.scale, 1);
        EXPECT_EQ(decoded->image.format, c.format);
        ASSERT_EQ(reference.width, c.kind.width);
        const std::vector<unsigned char> pixels = SealedPixels(*decoded);
        EXPECT_EQ(LargestDifference(*decoded, pixels, reference), 0);
    }
}

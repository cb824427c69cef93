// The helper's own JPEG decoder and the bound, on JPEGs written here with libjpeg: what a decode
// really needs (grey one byte a pixel, a progressive file's coefficients at full size whatever
// the reduction), the reductions it offers, its pixels against libjpeg's own decode, a
// progressive file's first view, and its guards against files made to exhaust it.

#include "JpegDecode.h"
#include "DecodeBound.h"
#include "SealedPixels.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

using namespace quorvex::photohelper;

namespace {

struct TJpegKind {
    int components = 3; // 1 grey, 3 YCbCr, 4 CMYK
    bool progressive = false;
    int chromaSampling = 2; // 2: 4:2:0, 1: 4:4:4
    bool noise = false;     // seeded noise over the gradient, as a photo's detail
};

// A gradient picture: red grows to the right, green downwards, blue stays at 64; with noise,
// every sample moved by up to 40 either way.
std::string EncodeJpeg(int width, int height, TJpegKind kind) {
    std::minstd_rand random(17);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = ::jpeg_std_error(&errors);
    ::jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    ::jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = kind.components;
    info.in_color_space = kind.components == 1   ? JCS_GRAYSCALE
                          : kind.components == 4 ? JCS_CMYK
                                                 : JCS_RGB;
    ::jpeg_set_defaults(&info);
    ::jpeg_set_quality(&info, 95, TRUE);
    if (kind.components == 3)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = kind.chromaSampling;
    if (kind.progressive)
        ::jpeg_simple_progression(&info);
    ::jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * kind.components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < kind.components; ++c)
                row[std::size_t(x * kind.components + c)] =
                    c == 0 ? (unsigned char)(255 * x / std::max(width - 1, 1))
                    : c == 1
                        ? (unsigned char)(255 * int(info.next_scanline) / std::max(height - 1, 1))
                        : 64;
        if (kind.noise)
            for (unsigned char& sample : row)
                sample = (unsigned char)std::clamp(int(sample) + int(random() % 81) - 40, 0, 255);
        JSAMPROW rows[] = {row.data()};
        ::jpeg_write_scanlines(&info, rows, 1);
    }
    ::jpeg_finish_compress(&info);
    std::string jpeg(reinterpret_cast<char*>(bytes), size);
    ::jpeg_destroy_compress(&info);
    std::free(bytes);
    return jpeg;
}

// The bytes as the helper gets a photo: an open descriptor.
class TPhotoFile {
  public:
    explicit TPhotoFile(const std::string& bytes) {
        source.descriptor = ::memfd_create("photo", MFD_CLOEXEC);
        EXPECT_EQ(::write(source.descriptor, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    ~TPhotoFile() { ::close(source.descriptor); }
    TSource source;
};

THeader HeaderOf(const std::string& jpeg) {
    TPhotoFile file(jpeg);
    std::string why;
    const std::optional<THeader> header = TJpegDecoder(1 << 30).ReadHeader(file.source, why);
    EXPECT_TRUE(header) << why;
    return header.value_or(THeader{});
}

// libjpeg's own decode of `jpeg` reduced by `reduction`, rows laid out as the helper lays them
// (0xffRRGGBB or grey bytes, rows padded to 32 bits): the reference the helper's pixels must
// equal.
struct TReference {
    long width = 0, height = 0, bytesPerLine = 0;
    std::vector<unsigned char> pixels;
};
TReference ReferenceDecode(const std::string& jpeg, int reduction) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = ::jpeg_std_error(&errors);
    ::jpeg_create_decompress(&info);
    ::jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    ::jpeg_read_header(&info, TRUE);
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = unsigned(reduction);
    ::jpeg_start_decompress(&info);
    TReference reference;
    reference.width = long(info.output_width);
    reference.height = long(info.output_height);
    reference.bytesPerLine = (reference.width * (grey ? 1 : 4) + 3) / 4 * 4;
    reference.pixels.resize(std::size_t(reference.bytesPerLine * reference.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reference.pixels.data() + info.output_scanline * reference.bytesPerLine;
        ::jpeg_read_scanlines(&info, &row, 1);
    }
    ::jpeg_finish_decompress(&info);
    ::jpeg_destroy_decompress(&info);
    return reference;
}

TEST(JpegDecode, HeaderCountsWhatTheDecodeReallyNeeds) {
    // Coefficients: 64 of two bytes for each 8 x 8 block of each component. 64 x 48 pixels are
    // 8 x 6 luma blocks; 4:2:0 chroma 4 x 3 blocks each (the luma rounded to whole 16 x 16
    // units, which 64 x 48 is already).
    const struct {
        const char* what;
        TJpegKind kind;
        double bytesPerPixel;
        double coefficientBytes;
    } cases[] = {
        {"grey", {1, false, 1}, 1, 0},
        {"colour 4:2:0", {3, false, 2}, 4, 0},
        {"grey progressive", {1, true, 1}, 1, 48 * 128},
        {"colour 4:2:0 progressive", {3, true, 2}, 4, (48 + 12 + 12) * 128},
        {"colour 4:4:4 progressive", {3, true, 1}, 4, 3 * 48 * 128},
    };
    for (const auto& c : cases) {
        const THeader header = HeaderOf(EncodeJpeg(64, 48, c.kind));
        EXPECT_EQ(header.width, 64) << c.what;
        EXPECT_EQ(header.height, 48) << c.what;
        EXPECT_EQ(header.bytesPerPixel, c.bytesPerPixel) << c.what;
        EXPECT_EQ(header.fixedBytes, c.coefficientBytes) << c.what;
        EXPECT_EQ(DecodedBytes(header), 64 * 48 * c.bytesPerPixel + c.coefficientBytes) << c.what;
    }
}

TEST(JpegDecode, BoundChoosesTheReductionByRealBytes) {
    constexpr double kBound = 4 << 20;
    const struct {
        const char* what;
        int width, height;
        TJpegKind kind;
        int reduction;
    } cases[] = {
        {"grey at the bound", 2048, 2048, {1, false, 1}, 1},
        {"grey a row over it", 2048, 2049, {1, false, 1}, 2},
        {"colour at the bound", 1024, 1024, {3, false, 2}, 1},
        {"colour twice the bound", 2048, 1024, {3, false, 2}, 2},
        // 1.5 MiB of coefficients stay at every reduction; 4 MiB of pixels become 1 MiB.
        {"progressive 4:2:0", 1024, 1024, {3, true, 2}, 2},
        // 6 MiB of coefficients alone are over the bound: no reduction helps.
        {"progressive 4:4:4", 1024, 1024, {3, true, 1}, 0},
    };
    for (const auto& c : cases) {
        const THeader header = HeaderOf(EncodeJpeg(c.width, c.height, c.kind));
        EXPECT_EQ(ReductionWithinBound(header, kBound), c.reduction) << c.what;
    }
    const THeader tooLarge = HeaderOf(EncodeJpeg(1024, 1024, {3, true, 1}));
    EXPECT_EQ(TooLargeMessage(tooLarge, kBound),
              "This photo is too large to show: 1024 × 1024 pixels need 10 MB of memory, and "
              "the photo window shows photos of up to 4 MB.");
}

TEST(JpegDecode, DecodesAtEachReductionIntoSealedSharedMemory) {
    for (const TJpegKind kind : {TJpegKind{3, false, 2}, TJpegKind{1, true, 1}}) {
        const std::string jpeg = EncodeJpeg(101, 60, kind);
        TPhotoFile file(jpeg);
        TJpegDecoder decoder(1 << 30);
        const THeader header = HeaderOf(jpeg);
        for (int reduction : {1, 2, 4, 8}) {
            std::string why;
            const std::optional<TDecoded> decoded =
                decoder.Decode(file.source, header, reduction, why);
            ASSERT_TRUE(decoded) << why;
            const TImageReply& image = decoded->image;
            const long width = (101 + reduction - 1) / reduction;
            EXPECT_EQ(image.width, width);
            EXPECT_EQ(image.height, (60 + reduction - 1) / reduction);
            EXPECT_EQ(image.bytesPerLine % 4, 0);
            EXPECT_GE(image.bytesPerLine, width * long(header.bytesPerPixel));
            EXPECT_EQ(image.missingFromRow, -1);
            EXPECT_EQ((::fcntl(decoded->memfd, F_GET_SEALS) & F_SEAL_WRITE), F_SEAL_WRITE);

            struct stat status {};
            ASSERT_EQ(::fstat(decoded->memfd, &status), 0);
            auto* pixels = static_cast<unsigned char*>(
                ::mmap(nullptr, status.st_size, PROT_READ, MAP_SHARED, decoded->memfd, 0));
            ASSERT_NE(pixels, MAP_FAILED);
            // The right end of the middle row as the gradient has it, in the words 0xffRRGGBB
            // (grey keeps the first component, red); its green from the rows it stands for.
            const long y = image.height / 2;
            const double green = 255 * ((y + 0.5) * 60 / image.height - 0.5) / 59;
            const unsigned char* last =
                pixels + y * image.bytesPerLine + (width - 1) * long(header.bytesPerPixel);
            if (kind.components == 1) {
                EXPECT_EQ(image.format, pixel_format::kGrayscale8);
                EXPECT_NEAR(last[0], 255, 12);
            } else {
                EXPECT_EQ(image.format, pixel_format::kRgb32);
                EXPECT_NEAR(last[2], 255, 12); // red
                EXPECT_NEAR(last[1], green, 12);
                EXPECT_NEAR(last[0], 64, 12); // blue
                EXPECT_EQ(last[3], 255);
            }
            ::munmap(pixels, status.st_size);
            ::close(decoded->memfd);
        }
    }
}

// Pictures of detail (noise), from the file in memory as the helper reads it and from its
// descriptor, larger than the row buffer: every pixel as libjpeg decodes it itself.
TEST(JpegDecode, PixelsEqualLibjpegsOwnDecode) {
    const struct {
        const char* what;
        TJpegKind kind;
    } cases[] = {
        {"colour 4:2:0", {3, false, 2, true}},
        {"grey", {1, false, 1, true}},
        {"colour progressive", {3, true, 2, true}},
    };
    for (const auto& c : cases) {
        // 1601 x 203: rows of 6404 bytes, 164 of them to a megabyte, and a width no reduction
        // divides.
        const std::string jpeg = EncodeJpeg(1601, 203, c.kind);
        const THeader header = HeaderOf(jpeg);
        TPhotoFile file(jpeg);
        TSource inMemory;
        inMemory.encoded = jpeg;
        for (const TSource* source : {&inMemory, &file.source})
            for (int reduction : {1, 2, 4, 8}) {
                std::string why;
                const std::optional<TDecoded> decoded =
                    TJpegDecoder(1 << 30).Decode(*source, header, reduction, why);
                ASSERT_TRUE(decoded) << c.what << ": " << why;
                const TReference reference = ReferenceDecode(jpeg, reduction);
                EXPECT_EQ(decoded->image.width, reference.width) << c.what;
                EXPECT_EQ(decoded->image.height, reference.height) << c.what;
                EXPECT_EQ(decoded->image.bytesPerLine, reference.bytesPerLine) << c.what;
                EXPECT_TRUE(SealedPixels(*decoded) == reference.pixels)
                    << c.what << " at 1/" << reduction;
            }
    }
}

// A progressive picture decoded once: its first view comes from the first scans, before the
// decode goes on, and resembles the picture at that reduction; the full resolution is libjpeg's
// own.
TEST(JpegDecode, ProgressiveFirstViewComesFromTheFirstScans) {
    const std::string jpeg = EncodeJpeg(640, 480, {3, true, 2});
    const THeader header = HeaderOf(jpeg);
    ASSERT_TRUE(header.progressive);
    TSource source;
    source.encoded = jpeg;
    const std::atomic<bool> never{false};
    std::vector<unsigned char> view;
    TImageReply viewImage;
    std::string why;
    const std::optional<TDecoded> full = TJpegDecoder(1 << 30).DecodeWithFirstView(
        source, header, 4,
        [&](const TDecoded& decoded) {
            EXPECT_TRUE(view.empty()) << "one first view";
            viewImage = decoded.image;
            view = SealedPixels(decoded);
        },
        why, never);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(full->image.scale, 1);
    EXPECT_TRUE(SealedPixels(*full) == ReferenceDecode(jpeg, 1).pixels);

    ASSERT_FALSE(view.empty());
    EXPECT_EQ(viewImage.width, 160);
    EXPECT_EQ(viewImage.height, 120);
    EXPECT_EQ(viewImage.scale, 0.25);
    // Blocks of 8 pixels flat: within a block's slope of the gradient (255 over 640 pixels, over
    // 480 rows) of the picture at 1/4.
    const TReference quarter = ReferenceDecode(jpeg, 4);
    int worst = 0;
    for (std::size_t i = 0; i < view.size(); ++i)
        worst = std::max(worst, std::abs(int(view[i]) - int(quarter.pixels[i])));
    EXPECT_LE(worst, 12);
}

// A decode in a thread beside another stops early when asked: no picture and no message.
TEST(JpegDecode, StoppedDecodeGivesNothingAndSaysNothing) {
    const std::string jpeg = EncodeJpeg(256, 256, {3, false, 2});
    const THeader header = HeaderOf(jpeg);
    TSource source;
    source.encoded = jpeg;
    const std::atomic<bool> stopped{true};
    std::string why;
    EXPECT_FALSE(TJpegDecoder(1 << 30).Decode(source, header, 1, why, stopped));
    EXPECT_TRUE(why.empty()) << why;
    EXPECT_FALSE(TJpegDecoder(1 << 30).DecodeWithFirstView(
        source, header, 2, [](const TDecoded&) { ADD_FAILURE() << "a view once stopped"; }, why,
        stopped));
    EXPECT_TRUE(why.empty()) << why;
}

// A progressive file whose last scan comes again and again makes the decoder go over the
// picture once for each: refused after as many scans as no encoder writes.
TEST(JpegDecode, FileOfEndlessScansIsRefused) {
    const std::string jpeg = EncodeJpeg(256, 256, {3, true, 2});
    const std::size_t lastScan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    ASSERT_NE(lastScan, std::string::npos);
    std::string bomb = jpeg.substr(0, end);
    for (int i = 0; i < 600; ++i)
        bomb += jpeg.substr(lastScan, end - lastScan);
    bomb += "\xFF\xD9";

    TPhotoFile file(bomb);
    std::string why;
    TJpegDecoder decoder(1 << 30);
    const std::optional<THeader> header = decoder.ReadHeader(file.source, why);
    ASSERT_TRUE(header) << why;
    EXPECT_FALSE(decoder.Decode(file.source, *header, 1, why));
    EXPECT_EQ(why, "This image cannot be shown: its data are damaged or incomplete.");
}

// Past the bound anyway (the file changed after its header was read): libjpeg's own ceiling
// stops it, and the helper gives the memory message.
TEST(JpegDecode, DecodeBeyondTheCeilingRunsOutOfMemoryCleanly) {
    // 24 MiB of coefficients, which a bound of 4 MiB and libjpeg's working room do not hold.
    const std::string jpeg = EncodeJpeg(4096, 2048, {3, true, 1});
    TPhotoFile file(jpeg);
    TJpegDecoder decoder(4 << 20);
    std::string why;
    const std::optional<THeader> header = decoder.ReadHeader(file.source, why);
    ASSERT_TRUE(header) << why;
    EXPECT_THROW(decoder.Decode(file.source, *header, 8, why), std::bad_alloc);
}

TEST(JpegDecode, InkJpegsAreLeftToTheImageLibrary) {
    TPhotoFile file(EncodeJpeg(32, 32, {4, false, 1}));
    std::string why;
    EXPECT_FALSE(TJpegDecoder(1 << 30).ReadHeader(file.source, why));
    EXPECT_TRUE(why.empty()) << why;
}

TEST(JpegDecode, OrientationsBecomeTheWindowsTransformations) {
    // Bits: 1 mirror, 2 flip, 4 quarter turn clockwise.
    const int expected[] = {0, 0, 1, 3, 2, 5, 4, 6, 7, 0};
    for (int orientation = 0; orientation <= 9; ++orientation)
        EXPECT_EQ(TransformationOfOrientation(orientation), expected[orientation]) << orientation;
}

} // namespace

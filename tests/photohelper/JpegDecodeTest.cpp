// The helper's own JPEG decoder and the bound, on JPEGs written here with libjpeg: what a decode
// really needs (grey one byte a pixel, a progressive file's coefficients at full size whatever
// the reduction), the reductions it offers, and its guards against files made to exhaust it.

#include "JpegDecode.h"
#include "DecodeBound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
};

// A gradient picture: red grows to the right, green downwards, blue stays at 64.
std::string EncodeJpeg(int width, int height, TJpegKind kind) {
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

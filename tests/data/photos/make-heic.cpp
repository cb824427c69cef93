// Writes a 24 x 16 grey HEIC with the given Exif (a TIFF structure, as `exiftool -b -Exif`
// gives it) and, when the file is not empty, the given bytes as its ICC profile, unchecked.
// Used by make-fixtures.sh; not part of the build.
//
// Usage: make-heic EXIF ICC OUTPUT

#include <libheif/heif.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Slurp(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Ok(heif_error error) {
    if (error.code != heif_error_Ok)
        std::fprintf(stderr, "%s\n", error.message);
    return error.code == heif_error_Ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string exif = Slurp(argv[1]), icc = Slurp(argv[2]);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    if (!Ok(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder)) ||
        !Ok(heif_image_create(24, 16, heif_colorspace_YCbCr, heif_chroma_420, &image)))
        return 1;
    const struct {
        heif_channel channel;
        int width, height;
    } planes[] = {{heif_channel_Y, 24, 16}, {heif_channel_Cb, 12, 8}, {heif_channel_Cr, 12, 8}};
    for (const auto& plane : planes) {
        if (!Ok(heif_image_add_plane(image, plane.channel, plane.width, plane.height, 8)))
            return 1;
        int stride = 0;
        std::uint8_t* pixels = heif_image_get_plane(image, plane.channel, &stride);
        for (int y = 0; y < plane.height; ++y)
            for (int x = 0; x < plane.width; ++x)
                pixels[y * stride + x] = 128;
    }
    if (!icc.empty() &&
        !Ok(heif_image_set_raw_color_profile(image, "prof", icc.data(), icc.size())))
        return 1;
    heif_image_handle* handle = nullptr;
    if (!Ok(heif_context_encode_image(context, image, encoder, nullptr, &handle)) ||
        !Ok(heif_context_add_exif_metadata(context, handle, exif.data(),
                                           static_cast<int>(exif.size()))) ||
        !Ok(heif_context_write_to_file(context, argv[3])))
        return 1;
    return 0;
}

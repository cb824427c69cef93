// Writes one HEIC test photo for the benchmarks (BenchHeic.h says which): the benchmarks' seeded
// texture with the camera's Exif and a thumbnail, as one coded picture (libheif writes it) or as a
// phone's grid of 512 x 512 tiles, which this libheif cannot write: put together here from tiles
// libheif codes one by one, each tile's decoder configuration (hvcC) and coded data taken from a
// file libheif wrote of it alone, then one file of the grid item, its tiles, the thumbnail and
// the Exif. A program of its own, so that the benchmarks that measure memory never load libheif's
// encoder.
//
// Usage: make-bench-heic WIDTH HEIGHT single|grid EXIF-TIFF OUTPUT

#include "BenchPhoto.h"
#include "HeifFloor.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 512;
constexpr int kThumbnailWidth = 320;
constexpr int kQuality = 50;

// The seeded texture of BenchPhoto.h as 8-bit RGB, `width` x `height`, read from ImageMagick's
// PPM.
struct TRgb {
    int width = 0, height = 0;
    std::string samples; // R, G, B a pixel, row after row
};

TRgb Texture(const std::filesystem::path& folder, int width, int height) {
    const std::filesystem::path ppm = folder / "heic-texture.ppm";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (std::system(
            (quorvex::bench::TextureCommand(size) + " -depth 8 '" + ppm.string() + "'").c_str()) !=
        0)
        throw std::runtime_error("could not make the texture (ImageMagick needed)");
    const std::string bytes = quorvex::bench::FileBytes(ppm.string());
    std::filesystem::remove(ppm);
    // "P6\n<width> <height>\n255\n" and the samples.
    std::size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        at = bytes.find_first_of(" \n", at);
        if (at == std::string::npos)
            throw std::runtime_error("unexpected PPM from ImageMagick");
        ++at;
    }
    TRgb rgb{width, height, bytes.substr(at)};
    if (rgb.samples.size() != std::size_t(width) * std::size_t(height) * 3)
        throw std::runtime_error("unexpected PPM size from ImageMagick");
    return rgb;
}

// The part of `rgb` from (x, y), `width` x `height`, its edges repeated past the picture; every
// `step`-th pixel (a thumbnail).
heif_image* Image(const TRgb& rgb, int x0, int y0, int width, int height, int step = 1) {
    heif_image* image = nullptr;
    quorvex::bench::CheckHeif(
        heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image));
    quorvex::bench::CheckHeif(
        heif_image_add_plane(image, heif_channel_interleaved, width, height, 8));
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(x0 + x * step, rgb.width - 1);
            const int sy = std::min(y0 + y * step, rgb.height - 1);
            const char* from = rgb.samples.data() + (std::size_t(sy) * rgb.width + sx) * 3;
            std::copy_n(from, 3, plane + y * stride + x * 3);
        }
    return image;
}

heif_encoder* Encoder(heif_context* context) {
    heif_encoder* encoder = nullptr;
    quorvex::bench::CheckHeif(
        heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder));
    quorvex::bench::CheckHeif(heif_encoder_set_lossy_quality(encoder, kQuality));
    return encoder;
}

heif_error WriteBytes(heif_context*, const void* data, size_t size, void* userdata) {
    static_cast<std::string*>(userdata)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// One coded picture: its hvcC box as a whole and its coded data, from a file libheif wrote of
// it alone (its one item, whose data are the whole mdat).
struct TCoded {
    std::string hvcC;
    std::string data;
};

std::string BoxBytes(const std::string& file, const char* type) {
    const std::size_t at = file.find(type);
    if (at == std::string::npos || at < 4)
        throw std::runtime_error(std::string("no ") + type + " box in libheif's file");
    const std::size_t start = at - 4;
    const std::uint32_t size = std::uint32_t(std::uint8_t(file[start])) << 24 |
                               std::uint32_t(std::uint8_t(file[start + 1])) << 16 |
                               std::uint32_t(std::uint8_t(file[start + 2])) << 8 |
                               std::uint32_t(std::uint8_t(file[start + 3]));
    return file.substr(start, size);
}

TCoded Coded(heif_image* image) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = Encoder(context);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->macOS_compatibility_workaround = 0; // one hvc1 item, no grid around it
    quorvex::bench::CheckHeif(heif_context_encode_image(context, image, encoder, options, nullptr));
    std::string file;
    heif_writer writer{1, &WriteBytes};
    quorvex::bench::CheckHeif(heif_context_write(context, &writer, &file));
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return {BoxBytes(file, "hvcC"), BoxBytes(file, "mdat").substr(8)};
}

// Big-endian fields and boxes.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(char((value >> (8 * i)) & 0xff));
}

std::string Box(const char* type, const std::string& body) {
    std::string box;
    Put(box, body.size() + 8, 4);
    box += type;
    return box + body;
}

std::string FullBox(const char* type, int version, int flags, const std::string& body) {
    std::string head;
    Put(head, std::uint64_t(version) << 24 | std::uint64_t(flags), 4);
    return Box(type, head + body);
}

std::string Ispe(int width, int height) {
    std::string body;
    Put(body, width, 4);
    Put(body, height, 4);
    return FullBox("ispe", 0, 0, body);
}

// The grid file: item 1 the grid, 2 the thumbnail, 3 the Exif, 4... the tiles.
std::string GridFile(const TRgb& rgb, const std::string& exif) {
    const int columns = (rgb.width + kTile - 1) / kTile, rows = (rgb.height + kTile - 1) / kTile;
    const int thumbnailHeight = kThumbnailWidth * rgb.height / rgb.width;
    const int step = rgb.width / kThumbnailWidth;
    std::vector<TCoded> tiles;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            tiles.push_back(Coded(Image(rgb, column * kTile, row * kTile, kTile, kTile)));
    const TCoded thumbnail = Coded(Image(rgb, 0, 0, kThumbnailWidth, thumbnailHeight, step));

    std::string grid;
    Put(grid, 0, 2); // version, flags (16-bit sizes)
    Put(grid, rows - 1, 1);
    Put(grid, columns - 1, 1);
    Put(grid, rgb.width, 2);
    Put(grid, rgb.height, 2);
    std::string exifItem;
    Put(exifItem, 0, 4); // the TIFF header's offset
    exifItem += exif;
    struct TItem {
        int id;
        const char* type;
        const std::string* data;
        bool hidden;
    };
    std::vector<TItem> items = {{1, "grid", &grid, false},
                                {2, "hvc1", &thumbnail.data, false},
                                {3, "Exif", &exifItem, false}};
    for (std::size_t i = 0; i < tiles.size(); ++i)
        items.push_back({int(4 + i), "hvc1", &tiles[i].data, true});

    std::string infos;
    Put(infos, items.size(), 2);
    for (const TItem& item : items) {
        std::string body;
        Put(body, item.id, 2);
        Put(body, 0, 2); // protection
        body += item.type;
        body.push_back('\0'); // name
        infos += FullBox("infe", 2, item.hidden ? 1 : 0, body);
    }
    std::string dimg, thmb, cdsc;
    Put(dimg, 1, 2);
    Put(dimg, tiles.size(), 2);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        Put(dimg, 4 + i, 2);
    Put(thmb, 2, 2);
    Put(thmb, 1, 2);
    Put(thmb, 1, 2);
    Put(cdsc, 3, 2);
    Put(cdsc, 1, 2);
    Put(cdsc, 1, 2);
    const std::string references = Box("dimg", dimg) + Box("thmb", thmb) + Box("cdsc", cdsc);

    // Properties, numbered from 1: the grid's size, the thumbnail's hvcC and size, the tiles'
    // size, then each tile's hvcC.
    std::string properties = Ispe(rgb.width, rgb.height) + thumbnail.hvcC +
                             Ispe(kThumbnailWidth, thumbnailHeight) + Ispe(kTile, kTile);
    for (const TCoded& tile : tiles)
        properties += tile.hvcC;
    std::string associations;
    Put(associations, 2 + tiles.size(), 4);
    const auto associate = [&](int id, std::vector<int> indexes) {
        Put(associations, id, 2);
        Put(associations, indexes.size(), 1);
        for (int index : indexes)
            Put(associations, 0x80 | index, 1); // essential
    };
    associate(1, {1});
    associate(2, {2, 3});
    for (std::size_t i = 0; i < tiles.size(); ++i)
        associate(int(4 + i), {int(5 + i), 4});
    const std::string iprp =
        Box("iprp", Box("ipco", properties) + FullBox("ipma", 0, 0, associations));

    std::string handler;
    Put(handler, 0, 4);
    handler += "pict";
    Put(handler, 0, 12);
    handler.push_back('\0');
    std::string primary;
    Put(primary, 1, 2);

    const auto meta = [&](std::uint64_t dataStart) {
        std::string locations;
        Put(locations, 0x44, 1); // offsets and lengths of 4 bytes
        Put(locations, 0, 1);    // no base offset
        Put(locations, items.size(), 2);
        std::uint64_t at = dataStart;
        for (const TItem& item : items) {
            Put(locations, item.id, 2);
            Put(locations, 0, 2); // this file
            Put(locations, 1, 2); // one extent
            Put(locations, at, 4);
            Put(locations, item.data->size(), 4);
            at += item.data->size();
        }
        return FullBox("meta", 0, 0,
                       FullBox("hdlr", 0, 0, handler) + FullBox("pitm", 0, 0, primary) +
                           FullBox("iinf", 0, 0, infos) + FullBox("iref", 0, 0, references) + iprp +
                           FullBox("iloc", 0, 0, locations));
    };
    std::string ftyp = "heic";
    Put(ftyp, 0, 4);
    ftyp += "mif1heic";
    const std::string fileType = Box("ftyp", ftyp);
    const std::uint64_t dataStart = fileType.size() + meta(0).size() + 8;
    std::string data;
    for (const TItem& item : items)
        data += *item.data;
    return fileType + meta(dataStart) + Box("mdat", data);
}

// The single picture with its thumbnail and the Exif, written by libheif.
void WriteSingle(const TRgb& rgb, const std::string& exif, const std::filesystem::path& path) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = Encoder(context);
    heif_image* whole = Image(rgb, 0, 0, rgb.width, rgb.height);
    heif_image_handle* primary = nullptr;
    quorvex::bench::CheckHeif(
        heif_context_encode_image(context, whole, encoder, nullptr, &primary));
    // libheif scales the picture it is given into the thumbnail's box.
    const int step = rgb.width / (2 * kThumbnailWidth);
    heif_image* small =
        Image(rgb, 0, 0, 2 * kThumbnailWidth, 2 * kThumbnailWidth * rgb.height / rgb.width, step);
    heif_image_handle* thumbnail = nullptr;
    quorvex::bench::CheckHeif(heif_context_encode_thumbnail(context, small, primary, encoder,
                                                            nullptr, kThumbnailWidth, &thumbnail));
    quorvex::bench::CheckHeif(
        heif_context_add_exif_metadata(context, primary, exif.data(), int(exif.size())));
    quorvex::bench::CheckHeif(heif_context_write_to_file(context, path.c_str()));
    heif_image_handle_release(thumbnail);
    heif_image_handle_release(primary);
    heif_image_release(small);
    heif_image_release(whole);
    heif_encoder_release(encoder);
    heif_context_free(context);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT single|grid EXIF-TIFF OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path output = argv[5];
        const TRgb rgb = Texture(output.parent_path(), std::atoi(argv[1]), std::atoi(argv[2]));
        const std::string exif = quorvex::bench::FileBytes(argv[4]);
        if (std::string(argv[3]) == "grid") {
            std::ofstream out(output, std::ios::binary);
            out << GridFile(rgb, exif);
            return out ? 0 : 1;
        }
        WriteSingle(rgb, exif, output);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-bench-heic: %s\n", error.what());
        return 1;
    }
}

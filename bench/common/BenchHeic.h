#pragma once
// HEIC test photos for the benchmarks, of the same seeded texture as the JPEGs (BenchPhoto.h) and
// with the same camera's Exif: a 12 MP picture as one coded image, and a phone's kind, a grid of
// 512 x 512 tiles each coded on its own. Both carry the thumbnail item a phone writes
// (320 x 240). The program make-bench-heic (MakeBenchHeic.cpp) writes them; they are kept beside
// the JPEGs between runs.

#include "BenchPhoto.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorvex::bench {

struct THeicKind {
    int width = 4032;
    int height = 3024;
    bool grid = false; // 512 x 512 tiles
};

// Writes folder/photo-WxH[-grid].heic unless it is there already; ends the program when the
// tools are missing or the file cannot be made.
inline std::filesystem::path MakeHeic(const std::filesystem::path& folder, THeicKind kind = {}) {
    const std::string size = std::to_string(kind.width) + "x" + std::to_string(kind.height);
    const std::filesystem::path photo =
        folder / ("photo-" + size + (kind.grid ? "-grid" : "") + ".heic");
    if (std::filesystem::exists(photo))
        return photo;
    // The camera's Exif of the benchmark JPEGs, as the TIFF structure a HEIC's Exif item holds.
    const std::filesystem::path jpeg = MakePhoto(folder);
    const std::filesystem::path tiff = folder / "heic-exif.tif";
    const std::filesystem::path partial = photo.string() + ".part";
    const auto run = [](const std::string& command) { return std::system(command.c_str()) == 0; };
    if (!run("exiftool -q -b -Exif '" + jpeg.string() + "' > '" + tiff.string() + "'") ||
        !run(std::string("'" MAKE_BENCH_HEIC "' ") + std::to_string(kind.width) + " " +
             std::to_string(kind.height) + (kind.grid ? " grid '" : " single '") + tiff.string() +
             "' '" + partial.string() + "'")) {
        std::fprintf(stderr, "could not make the test HEIC (ExifTool, ImageMagick and libheif "
                             "needed)\n");
        std::exit(2);
    }
    std::filesystem::remove(tiff);
    std::filesystem::rename(partial, photo);
    return photo;
}

} // namespace quorvex::bench

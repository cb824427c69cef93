#pragma once
// Test photos with a real photo's statistics for the benchmarks that open photos: a seeded
// fractal texture (plasma) with fine noise over it, whose JPEG holds as much detail as a camera's
// (a 24 MP one about 7 MB at quality 90, against 1 MB for a smooth gradient, which decodes far
// faster than a photo), with the Exif, maker note, thumbnail and XMP a camera and an editor
// write; made with ImageMagick and the exiv2 command-line tool. Baseline or progressive, 24 MP
// (6000 x 4000) unless asked otherwise.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorvex::bench {

// Each entry is one exiv2 modify command and is passed to the shell between single quotes, so it
// must not contain one. The two pixel dimensions repeat the size given to convert below and have
// to change with it.
inline const char* const kPhotoTags[] = {
    "set Exif.Image.Make Canon",
    "set Exif.Image.Model Canon EOS 5D Mark II",
    "set Exif.Image.Orientation 1",
    "set Exif.Image.Software Darktable 4.2",
    "set Exif.Image.DateTime 2024:06:01 12:00:00",
    "set Exif.Image.Artist A Photographer",
    "set Exif.Image.Copyright All rights reserved",
    "set Exif.Photo.ExposureTime 1/250",
    "set Exif.Photo.FNumber 56/10",
    "set Exif.Photo.ISOSpeedRatings 200",
    "set Exif.Photo.DateTimeOriginal 2024:06:01 12:00:00",
    "set Exif.Photo.FocalLength 50/1",
    "set Exif.Photo.FocalLengthIn35mmFilm 50",
    "set Exif.Photo.SubjectDistance 0/1",
    "set Exif.Photo.PixelXDimension 6000",
    "set Exif.Photo.PixelYDimension 4000",
    "set Exif.Photo.LensModel EF50mm f/1.8 II",
    "set Exif.Photo.BodySerialNumber 1234567890",
    "set Exif.Canon.OwnerName A Photographer",
    "set Exif.Canon.FirmwareVersion Firmware Version 2.1.2",
    "set Exif.CanonFi.FocusDistanceUpper 350",
    "set Exif.CanonFi.FocusDistanceLower 250",
    "set Exif.GPSInfo.GPSLatitudeRef N",
    "set Exif.GPSInfo.GPSLatitude 48/1 8/1 0/1",
    "set Xmp.xmp.CreatorTool Darktable 4.2",
    "set Xmp.dc.subject Tower",
    "set Xmp.xmp.Rating 4",
};

// ImageMagick's arguments for the texture at SIZE (WxH), after which its output follows: every
// benchmark photo, JPEG or HEIC, is this picture, so that their figures compare.
inline std::string TextureCommand(const std::string& size) {
    return "convert -seed 7 -size " + size + " plasma:navy-orange -attenuate 0.25 +noise Gaussian";
}

struct TPhotoKind {
    int width = 6000;
    int height = 4000;
    bool progressive = false;
};

// Where the photos are kept between runs: making one takes ImageMagick several seconds.
inline std::filesystem::path PhotoFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "quorvex-bench-photos-1";
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes folder/photo-WxH[-progressive].jpg unless it is there already; ends the program when
// the tools are missing.
inline std::filesystem::path MakePhoto(const std::filesystem::path& folder, TPhotoKind kind = {}) {
    const auto run = [](const std::string& command) { return std::system(command.c_str()) == 0; };
    const std::string size = std::to_string(kind.width) + "x" + std::to_string(kind.height);
    const std::filesystem::path photo =
        folder / ("photo-" + size + (kind.progressive ? "-progressive" : "") + ".jpg");
    std::string tags;
    for (const char* tag : kPhotoTags)
        tags += " -M'" + std::string(tag) + "'";
    if (std::filesystem::exists(photo))
        return photo;
    // exiv2 -it takes the thumbnail from beside the photo, by its name.
    const std::filesystem::path thumbnail = folder / (photo.stem().string() + "-thumb.jpg");
    // The tags give the 24 MP size; other sizes take theirs from the picture.
    if (kind.width != 6000 || kind.height != 4000)
        tags += " -M'set Exif.Photo.PixelXDimension " + std::to_string(kind.width) +
                "' -M'set Exif.Photo.PixelYDimension " + std::to_string(kind.height) + "'";
    if (!run(TextureCommand(size) + " -sampling-factor 2x2 -quality 90" +
             (kind.progressive ? " -interlace JPEG" : "") + " '" + photo.string() + "'") ||
        !run("exiv2" + tags + " '" + photo.string() + "'") ||
        !run("convert -size 160x120 gradient:navy-orange '" + thumbnail.string() + "'") ||
        !run("exiv2 -it '" + photo.string() + "'")) {
        std::fprintf(stderr, "could not make the test photo (ImageMagick and exiv2 needed)\n");
        std::exit(2);
    }
    return photo;
}

} // namespace quorvex::bench

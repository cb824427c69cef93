/*
 * Builds the photo through a chain of shell commands: a gradient image is drawn, the whole tag
 * table is written into it in one call, and a small second image is embedded as its thumbnail.
 * Both image files stay in the caller's folder. A failed step ends the process, so a returned path
 * means that each command reported success.
 */
#pragma once
// A 24 MP JPEG (6000 x 4000) with the Exif, maker note, thumbnail and XMP a camera and an editor
// write, made with ImageMagick and the exiv2 command-line tool, for the benchmarks that open
// photos.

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

// Writes folder/photo.jpg; ends the program when the tools are missing.
inline std::filesystem::path MakePhoto(const std::filesystem::path& folder) {
    const auto run = [](const std::string& command) { return std::system(command.c_str()) == 0; };
    const std::filesystem::path photo = folder / "photo.jpg";
    std::string tags;
    for (const char* tag : kPhotoTags)
        tags += " -M'" + std::string(tag) + "'";
    // exiv2 -it is given only the photo's path and looks beside it for the same stem with -thumb
    // added, so this name has to follow the photo's.
    const std::filesystem::path thumbnail = folder / "photo-thumb.jpg";
    // The || stops at the first failure, and the order counts: tagging needs the finished photo,
    // and -it needs the small image already written.
    if (!run("convert -size 6000x4000 gradient:navy-orange -quality 90 '" + photo.string() + "'") ||
        !run("exiv2" + tags + " '" + photo.string() + "'") ||
        !run("convert -size 160x120 gradient:navy-orange '" + thumbnail.string() + "'") ||
        !run("exiv2 -it '" + photo.string() + "'")) {
        std::fprintf(stderr, "could not make the test photo (ImageMagick and exiv2 needed)\n");
        std::exit(2);
    }
    return photo;
}

} // namespace quorvex::bench

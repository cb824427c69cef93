#pragma once
// The Exif block of an HEIF or AVIF file's primary image, read with libheif, for the files
// whose Exif the metadata library does not reach: it gives up on the whole file when one box
// fails (an ICC profile it finds invalid) and misses Exif items in some layouts.
//
// Data flow: the file's bytes -> libheif's boxes -> the primary image's Exif item, without
// the offset that leads it -> TIFF-structured Exif bytes for the metadata library to decode,
// and the primary image's size. No image data is decoded.

#include <cstddef>
#include <optional>
#include <string>

namespace quorvex::photo {

struct HeifExif {
    std::string tiff; // Exif as a TIFF structure, from its byte order mark on; may be empty
    long width = 0;   // the primary image's size as the file declares it
    long height = 0;
};

// None when libheif cannot read the file's structure or it has no primary image.
std::optional<HeifExif> ReadHeifExif(const unsigned char* data, std::size_t size);

} // namespace quorvex::photo

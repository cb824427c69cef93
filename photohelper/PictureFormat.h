#pragma once
// The picture formats the helper decodes, each told by its own first bytes and handed to its
// one decoder by name: no decoder guesses a format from a file's content, so a file of any
// other format (a drawing, an icon, a layered image, an XMP sidecar that is also a drawing)
// reaches no decoder at all and is refused with the list of formats that are read.
//
// Data flow: the file's (or an embedded preview's) first bytes -> PictureFormatOf -> the
// decoder: libjpeg-turbo for JPEG, libheif for HEIF and AVIF, else Qt's image plugin of
// ReaderFormatName, told the format and forbidden to choose another.

#include <string_view>

namespace quorvex::photohelper {

enum class TPictureFormat {
    Unknown, // none of the formats below: refused
    Jpeg,
    Png,
    Webp,
    Tiff,
    Bmp,
    Gif,
    Heif, // HEIC and AVIF, the ISO media still image brands
};

// `head`: the picture's first bytes (64 of them reach the ISO media brands of a HEIF file).
TPictureFormat PictureFormatOf(std::string_view head);

// The name Qt's image reader knows the format by; empty for Unknown and for HEIF (libheif's).
std::string_view ReaderFormatName(TPictureFormat format);

// The user's message for a picture of a format that is not read, naming those that are.
inline constexpr char kUnreadFormat[] =
    "This image cannot be shown: its format is not one the program can decode (it shows JPEG, "
    "PNG, WebP, TIFF, BMP, GIF, HEIC and AVIF pictures, and raw files through their embedded "
    "preview).";

} // namespace quorvex::photohelper

#pragma once
// What the helper's decoders share: where a picture's bytes are, what its header says, and the
// decoded picture in shared memory. Plain C++, so that a JPEG photo is read and decoded without
// loading the image library at all.
//
// Data flow: a TSource -> a decoder's ReadHeader (THeader: size, pixel format, what decoding
// costs beside the result) -> the bound (DecodeBound.h) -> the decoder's Decode at a reduction
// -> TDecoded, a sealed memfd and its layout, sent to the calculator.

#include "HelperProtocol.h"
#include "PictureFormat.h"

#include <optional>
#include <string>

namespace quorvex::photohelper {

// Pixel formats by their number in the window's image library, which maps the pixels as they are.
namespace pixel_format {
inline constexpr int kRgb32 = 4;       // 0xffRRGGBB words: B, G, R, 255 bytes on little endian
inline constexpr int kGrayscale8 = 24; // one byte a pixel
} // namespace pixel_format

// The user's message for a picture whose data a decoder could not read.
inline constexpr char kDamagedPicture[] =
    "This image cannot be shown: its data are damaged or incomplete.";

struct TSource {
    int descriptor = -1; // the photo file itself, read from its start
    std::string encoded; // or an embedded preview's bytes
    // By the picture's own first bytes; an Unknown one reaches no decoder.
    TPictureFormat format = TPictureFormat::Unknown;
    bool Heif() const { return format == TPictureFormat::Heif; } // decoded with libheif
};

struct THeader {
    long width = 0; // as stored, before the orientation
    long height = 0;
    int transformation = 0;   // as in TReadReply
    int format = 0;           // the pixel format's number; 0 when the decoder does not say
    std::string type;         // the format's name, e.g. "jpeg"
    double bytesPerPixel = 4; // of the decoded picture
    // Bytes the decode needs beside its result, for each pixel of the result (a decoder that
    // makes its own image, copied over; libheif's planes) and whatever the reduction (a
    // progressive JPEG's coefficients, always kept at full size).
    double extraBytesPerPixel = 0;
    double fixedBytes = 0;
    bool reducible = false;   // reduced by 2, 4 or 8 while decoding, at no cost (JPEG)
    bool progressive = false; // a progressive JPEG: a first view can come from its first scans
};

struct TDecoded {
    int memfd = -1; // sealed against every change; the caller sends and closes it
    TImageReply image;
};

class IPictureDecoder {
  public:
    virtual ~IPictureDecoder() = default;
    // nullopt with `why` (for the user) when the source is no picture this decoder reads; with
    // `why` empty when it is one another decoder should read.
    virtual std::optional<THeader> ReadHeader(const TSource& source, std::string& why) = 0;
    // nullopt with `why` when the decoder gave no picture; std::bad_alloc when the shared memory
    // for it cannot be had.
    virtual std::optional<TDecoded> Decode(const TSource& source, const THeader& header,
                                           int reduction, std::string& why) = 0;
    // A small picture of the same one the file carries beside it (a HEIF thumbnail), to show
    // before the decode of the picture itself; nullopt when there is none.
    virtual std::optional<TDecoded> FirstView(const TSource&, const THeader&) {
        return std::nullopt;
    }
};

} // namespace quorvex::photohelper

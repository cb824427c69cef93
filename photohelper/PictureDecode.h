#pragma once
// Decoding a photo's picture inside the helper, into shared memory the calculator maps: Qt's
// image plugins for the formats they know, libheif for HEIF and AVIF.
//
// Data flow: a source (the checked file's descriptor, or a raw file's embedded preview as bytes)
// -> its header (stored size, orientation, pixel format) -> the bound on decoded bytes -> a
// decode at a reduction or at full size, written straight into a sealed memfd where the decoder
// allows it -> the descriptor and the layout the calculator needs to map it.

#include "HelperProtocol.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace quorvex::photohelper {

// The largest decoded picture the helper makes: 1 GiB, about 268 megapixels at four bytes per
// pixel, fewer at eight (16-bit TIFF), more at one (8-bit grey).
inline constexpr qint64 kMaxDecodedBytes = qint64(1) << 30;

struct TSource {
    int descriptor = -1; // the photo file itself, read from its start
    QByteArray encoded;  // or an embedded preview's bytes
    bool heif = false;   // HEIF or AVIF: decoded with libheif
};

struct THeader {
    QSize stored;
    int transformation = 0; // as in TReadReply
    QImage::Format format = QImage::Format_Invalid;
    QByteArray type; // the decoder's format name, e.g. "jpeg"
    // Bytes the decode needs beside its result, e.g. libheif's planes.
    double extraBytesPerPixel = 0;
};

// nullopt with `why` (for the user) when the source is no picture a decoder here reads.
std::optional<THeader> ReadHeader(const TSource& source, QString& why);

// The bytes a full decode needs, in floating point: a hostile header may claim any size.
double DecodedBytes(const THeader& header);
// 1 when the picture is within kMaxDecodedBytes; else the smallest reduction the decoder offers
// (JPEG: 2, 4, 8) that brings it within, or 0 when none does.
int ReductionWithinBound(const THeader& header);
// The user's message for a picture over kMaxDecodedBytes.
QString TooLargeMessage(const THeader& header);

// The largest reduction the decoder offers at no cost that keeps a first view of useful size;
// 1 = none.
int FirstReduction(const THeader& header);

struct TDecoded {
    int memfd = -1; // sealed against every change; the caller sends and closes it
    TImageReply image;
};
// nullopt with `why` when the decoder gave no picture; std::bad_alloc when the shared memory for
// it cannot be had.
std::optional<TDecoded> Decode(const TSource& source, const THeader& header, int reduction,
                               QString& why);

} // namespace quorvex::photohelper

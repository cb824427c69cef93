#pragma once
// JPEG photos decoded with libjpeg-turbo's own interface, without the image library: the
// photos most people open, at the decoder's full speed, written into shared memory a few rows
// at a time, reduced by DCT scaling for a first view or for a picture over the bound.
//
// Data flow: the photo's bytes (in memory, or its descriptor) -> the header (size, colour,
// progressive or not: a progressive JPEG keeps every coefficient of the full picture while it
// decodes, which the bound counts) -> the decode into a TSharedPixels at the reduction asked,
// rows of 0xffRRGGBB or of grey bytes, with libjpeg's own memory ceiling and a ceiling on scans
// as second guards. A progressive picture is decoded once at full size: its first view comes
// from its first scans, the full resolution from all of them, with one set of coefficients.

#include "Picture.h"

#include <atomic>
#include <functional>

namespace quorvex::photohelper {

// The bytes of the whole picture's coefficients that libjpeg keeps while it decodes a file of
// several scans (a progressive one), whatever the reduction; 0 for a file of one scan, or one
// whose header cannot be read. The one count of them, for every decoder built on libjpeg.
double JpegCoefficientBytes(const TSource& source);

// The Exif orientation (1..8) as the transformation bits of TReadReply.
int TransformationOfOrientation(int orientation);

class TJpegDecoder final : public IPictureDecoder {
  public:
    // `bound`: the bytes one decode may need in all (DecodeBound.h).
    explicit TJpegDecoder(double bound) : bound_(bound) {}
    // CMYK and YCCK pictures are left to the image library (empty `why`). The header has no
    // orientation: the caller sets it from the metadata.
    std::optional<THeader> ReadHeader(const TSource& source, std::string& why) override;
    std::optional<TDecoded> Decode(const TSource& source, const THeader& header, int reduction,
                                   std::string& why) override;
    // The same, safe beside other decodes in other threads; once `stop` is set it gives up
    // early, with nullopt and an empty `why`.
    std::optional<TDecoded> Decode(const TSource& source, const THeader& header, int reduction,
                                   std::string& why, const std::atomic<bool>& stop);
    // A progressive picture at full size, decoded once: `view` gets the first view, reduced by
    // `viewReduction`, as soon as the first scans give every component (the picture's colours
    // in blocks of 8 pixels), before the rest of the file is decoded. `stop` as above.
    std::optional<TDecoded> DecodeWithFirstView(const TSource& source, const THeader& header,
                                                int viewReduction,
                                                const std::function<void(TDecoded)>& view,
                                                std::string& why, const std::atomic<bool>& stop);

  private:
    double bound_;
};

} // namespace quorvex::photohelper

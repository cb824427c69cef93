#pragma once
// The pictures the JPEG decoder leaves: Qt's image plugins for PNG, TIFF, WebP, GIF, BMP and
// the JPEGs in ink, libheif for HEIF and AVIF. They and their codecs are most of the helper's
// libraries, so the helper loads them only for the first such picture (DecoderModule.h).
//
// Data flow: a source (the checked file's descriptor, or a raw file's embedded preview as bytes)
// -> its header (stored size, orientation, pixel format) -> a decode at a reduction or at full
// size, written straight into a TSharedPixels where the plugin allows it, else copied over once.

#include "Picture.h"

#include <memory>

namespace quorvex::photohelper {

// `bound`: the bytes one decode may need in all; Qt's own allocation limit is set a little
// above it, so that the helper's bound is the one that speaks.
std::unique_ptr<IPictureDecoder> MakeImagePluginDecoder(double bound);

} // namespace quorvex::photohelper

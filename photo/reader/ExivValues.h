#pragma once
// The metadata library's values as the plain values the decoders of PhotoValues.h take.
//
// Data flow: an Exiv2::Value (from the photo's Exif or XMP, or from a maker note the reader
// parses) -> a TagValue of its numbers or its text; texts cleaned of padding and bounded.

#include "PhotoValues.h"

#include <exiv2/exiv2.hpp>

#include <string>

namespace quorvex::photo {

// The part before the first NUL without blank-like bytes around it, at most 256 bytes: Exif
// strings are short, and a hostile file cannot fill the record.
std::string CleanText(const std::string& text);

TagValue ToTagValue(const Exiv2::Value& value);

} // namespace quorvex::photo

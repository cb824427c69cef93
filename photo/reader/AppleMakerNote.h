#pragma once
// Apple's maker note, which the metadata library keeps as undecoded bytes: its focus distance
// range (tag 0x000c), the near and far end of the focus in metres.
//
// Data flow: the note's bytes (Exif.Photo.MakerNote, as the metadata library read them) -> a
// copy whose first bytes are a TIFF header for the note's own IFD -> the metadata library's TIFF
// parser, with its bounds checks -> the tag's value as a TagValue for DecodeAppleFocusRange.

#include "PhotoValues.h"

#include <cstddef>
#include <optional>

namespace quorvex::photo {

// The note's tag 0x000c as stored; none when the bytes are no Apple maker note ("Apple iOS",
// a version, the byte order "MM" or "II", then one IFD whose offsets count from the note's
// start) or the note has no such tag, or none that lies within the note.
std::optional<TagValue> AppleFocusDistanceRange(const unsigned char* note, std::size_t size);

} // namespace quorvex::photo

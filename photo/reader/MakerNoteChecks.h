#pragma once
// Whether a maker note passes its own checks. An editor that moves a maker note without
// rewriting the offsets inside it leaves the metadata library reading its records at the wrong
// place: the values come out as whatever bytes lie there, and some still look like values.
//
// Data flow: the photo's Exif as the metadata library decoded it -> the checks of the maker's
// note -> why its values are not to be used, with the keys they are read under.

#include <exiv2/exiv2.hpp>

#include <optional>
#include <string>

namespace quorvex::photo {

struct MakerNoteFault {
    std::string keyPrefix; // the note's values are the keys that start so, e.g. "Exif.Canon"
    std::string reason;    // e.g. "its lens number 24899 is no known lens"
};

// Canon's: each record states its own size in bytes as its first value, and a lens number the
// metadata library does not know is no lens. None when the note passes, or is not checked.
std::optional<MakerNoteFault> FindMakerNoteFault(const Exiv2::ExifData& exif);

} // namespace quorvex::photo

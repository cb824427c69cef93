#pragma once
// The lens's name from the maker notes and the camera's own distortion correction, read from a
// photo's Exif into its record. Within photo/reader only.

#include "PhotoRecord.h"

#include <exiv2/exiv2.hpp>

#include <string>
#include <string_view>

namespace quorvex::photo {

void ReadLensFacts(const Exiv2::ExifData& exif, PhotoRecord& record);

// A lens name as the metadata library prints a maker-note value, or empty where it names no
// lens: the first of several candidates, without blanks around it.
std::string LensNameFromPrinted(std::string_view printed);

} // namespace quorvex::photo

#pragma once
// The photo reader as a table of functions, so that the program can load it as a module of its
// own the first time a photo is opened: the metadata and lens libraries behind it cost start-up
// time and memory that a calculator used without photos should not pay.
//
// Data flow: the window asks for the table (from the loaded module, or from the static library
// where tests link it directly) and calls the reader through it; the values cross as the plain
// types of ReadPhoto.h.

#include "ReadPhoto.h"

namespace quorvex::photo {

// Raised whenever the table's layout or the types it passes change.
inline constexpr int kPhotoReaderVersion = 1;

struct PhotoReader {
    int version = kPhotoReaderVersion;
    ReadResult (*readPhotoFile)(const std::filesystem::path& file) = nullptr;
    std::optional<Preview> (*largestPreview)(const std::filesystem::path& file) = nullptr;
    std::optional<double> (*lensDatabaseCropFactor)(std::string_view maker,
                                                    std::string_view model) = nullptr;
};

// The reader of this library.
const PhotoReader& LinkedPhotoReader();

} // namespace quorvex::photo

// The module's one exported symbol: the reader, or nullptr when `version` is not the one the
// module was built with.
extern "C" const quorvex::photo::PhotoReader* quorvex_photo_reader(int version);

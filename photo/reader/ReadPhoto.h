#pragma once
// Reading a photo file's metadata into a PhotoRecord, the largest embedded preview of a raw
// file, and a camera's crop factor from the lens database. The only place of the program that
// includes the metadata library's and the lens database's headers.
//
// Data flow: the window passes a path; ReadPhotoFile refuses what is not a regular file or is a
// video before the metadata library sees it, reads the metadata, and decodes each value with the
// pure functions of PhotoValues.h into the record.

#include "LensProfile.h"
#include "PhotoRecord.h"
#include "ReadResult.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::photo {

// Safe to call from any thread; the metadata library is set up on the first call.
ReadResult ReadPhotoFile(const std::filesystem::path& file);
// The same from bytes in memory (the photo helper's mapping of the descriptor it is given, the
// fuzz target's entry).
ReadResult ReadPhotoBytes(const unsigned char* data, std::size_t size);

// The largest preview image embedded in a raw (or multi-page) file, as encoded bytes.
struct Preview {
    std::string mimeType; // e.g. "image/jpeg"
    std::string bytes;
    long width = 0;
    long height = 0;
};
// None when the file fails ReadPhotoFile's checks or holds no preview.
std::optional<Preview> LargestPreview(const std::filesystem::path& file);
std::optional<Preview> LargestPreviewBytes(const unsigned char* data, std::size_t size);

// The crop factor the lens database knows for this exact maker and model (as Exif has them,
// letter case aside), if any. The first question loads the database, which takes a noticeable
// fraction of a second; later ones take microseconds.
std::optional<double> LensDatabaseCropFactor(std::string_view maker, std::string_view model);
// Loads the lens database now, if not yet loaded; from a thread of its own, so that no photo
// waits for it.
void LoadLensDatabase();
// Whether the database is loaded (or failed to load): a question now answers at once.
bool LensDatabaseLoaded();

// The photo's camera and lens in the lens database (the camera by its exact maker and model, the
// lens by its name among those that fit the camera's mount; a fixed-lens camera's by the camera
// alone), with the lens's distortion interpolated at `focalLength`. Loads the database like
// LensDatabaseCropFactor.
LensLookup LensDatabaseLens(std::string_view maker, std::string_view model,
                            std::string_view lensName, double focalLength);

} // namespace quorvex::photo

// What the metadata says of the lens beyond Exif's lens model: the lens's name in the maker
// notes, as the metadata library decodes it from the maker's lens numbers, and whether the
// camera corrected the lens's distortion itself.
//
// Data flow: the photo's Exif -> the first maker-note lens name that names a lens, where Exif's
// own LensModel is empty -> record.lens; the first correction record that is on ->
// record.distortionCorrectedBy.

#include "LensFacts.h"

#include "Katalog.h"

#include <cctype>
#include <string_view>

namespace quorvex::photo {
namespace {

// Maker-note keys that hold the lens's name or its number, most exact first.
constexpr std::string_view kLensNameKeys[] = {
    "Exif.Canon.LensModel",       "Exif.CanonCs.LensType",      "Exif.NikonLd4.LensIDNumber",
    "Exif.NikonLd3.LensIDNumber", "Exif.NikonLd2.LensIDNumber", "Exif.NikonLd1.LensIDNumber",
    "Exif.OlympusEq.LensModel",   "Exif.OlympusEq.LensType",    "Exif.Panasonic.LensType",
    "Exif.Pentax.LensType",       "Exif.Sony1.LensID",          "Exif.Minolta.LensID",
    "Exif.Samsung2.LensType",
};

// Records of the camera's own distortion correction: a non-zero number is on.
constexpr std::string_view kCorrectionKeys[] = {
    "Exif.OlympusCs.DistortionCorrection",
    "Exif.OlympusIp.DistortionCorrection",
};

constexpr std::size_t kLongestName = 256;

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlankLike(text).substr(0, kLongestName));
}

// Null for a key this version of the library does not know.
const Exiv2::Exifdatum* Find(const Exiv2::ExifData& exif, std::string_view key) {
    try {
        const auto datum = exif.findKey(Exiv2::ExifKey(std::string(key)));
        return datum == exif.end() ? nullptr : &*datum;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

std::string LensNameFromPrinted(std::string_view printed) {
    // Several lenses share a number: the maker's own comes first.
    if (const std::size_t alternative = printed.find(" or "); alternative != std::string_view::npos)
        printed = printed.substr(0, alternative);
    std::string name = Trimmed(printed.substr(0, printed.find('\0')));
    // A number the library cannot name comes back in parentheses or bare; some write n/a.
    bool letters = false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 32)
            return {};
        letters = letters || std::isalpha(static_cast<unsigned char>(c));
    }
    if (!letters || name.front() == '(' || name == "n/a" || name == "Unknown" || name == "None")
        return {};
    return name;
}

void ReadLensFacts(const Exiv2::ExifData& exif, PhotoRecord& record) {
    for (std::string_view key : kCorrectionKeys) {
        const Exiv2::Exifdatum* datum = Find(exif, key);
        if (datum && datum->count() > 0 && datum->toFloat(0) != 0) {
            record.distortionCorrectedBy = std::string(key);
            break;
        }
    }
    if (!record.lens.empty())
        return;
    for (std::string_view key : kLensNameKeys) {
        const Exiv2::Exifdatum* datum = Find(exif, key);
        if (!datum)
            continue;
        std::string printed;
        try {
            printed = datum->print(&exif);
        } catch (const std::exception&) {
            continue; // a value the library cannot print
        }
        if (std::string name = LensNameFromPrinted(printed); !name.empty()) {
            record.lens = std::move(name);
            return;
        }
    }
}

} // namespace quorvex::photo

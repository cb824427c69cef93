#pragma once
// What a photo file says about how it was taken, as plain values: the camera, the lens's focal
// length and its 35 mm equivalent, the recorded focus distance with where it came from, the
// orientation, and every value that was found but not taken, with the reason.
//
// Data flow: ReadPhoto (ReadPhoto.h) fills one PhotoRecord from a file; the window turns it into
// field texts (the calculator's fill) and into the lines of the photo window's panel. Nothing
// here knows of Qt or of the metadata library.

#include <optional>
#include <string>
#include <vector>

namespace quorvex::photo {

// Where a recorded distance came from, in the order the sources are tried.
enum class DistanceSource {
    ExifSubjectDistance,  // Exif.Photo.SubjectDistance
    CanonFocusRange,      // Exif.CanonFi.FocusDistanceUpper / FocusDistanceLower (mean)
    NikonLensData,        // Exif.NikonLd2/3/4.FocusDistance
    OlympusFocusInfo,     // Exif.OlympusFi.FocusDistance
    CasioObjectDistance,  // Exif.Casio.ObjectDistance, Exif.Casio2.ObjectDistance
    MinoltaFocusDistance, // Exif.MinoltaCsNew.FocusDistance
    AppleFocusRange,      // Apple's maker note, tag 0x000c (middle), which Quorvex reads itself
    XmpSubjectDistance,   // Xmp.exif.SubjectDistance
    XmpApproximateFocus,  // Xmp.aux.ApproximateFocusDistance
};

// A recorded focus distance. Every source is approximate.
struct Distance {
    double metres = 0;     // the value the calculator takes (a range's mean)
    double nearMetres = 0; // the recorded range; both equal `metres` for a single value
    double farMetres = 0;
    DistanceSource source = DistanceSource::ExifSubjectDistance;
    std::string key; // the metadata key it was read from
};

// A value that was present but not used.
struct IgnoredValue {
    std::string key;    // the metadata key, e.g. "Exif.Photo.FocalLength"
    std::string value;  // as the file has it, for display
    std::string reason; // why it was not taken, e.g. "not a number", "infinity"
};

struct PhotoRecord {
    std::string mimeType;              // as the metadata library identified the file
    bool hasMetadata = false;          // any Exif, IPTC or XMP at all
    std::string maker;                 // Exif.Image.Make (else XMP's tiff:Make), trimmed
    std::string model;                 // Exif.Image.Model (else XMP's tiff:Model), trimmed
    std::string lens;                  // the lens's name: Exif's lens model, else the maker note's
    std::optional<double> focalLength; // mm, within (0, 5000]
    std::optional<double> focalLength35; // mm, plausible for a 1-100 mm sensor diagonal
    std::optional<double> fNumber;       // the aperture's f-number, within (0, 1000]
    std::optional<Distance> distance;
    int orientation = 1;  // Exif orientation 1..8 (1 = upright)
    long exifWidth = 0;   // the pixel size the metadata claims; the decoder's size is the
    long exifHeight = 0;  // one to use (this one is often stale after edits)
    long pixelWidth = 0;  // the size the image data itself declares (JPEG frame header,
    long pixelHeight = 0; // PNG header, main TIFF image) as the metadata library reads it;
                          // 0 when unknown
    // The metadata key that records the camera's own correction of the lens's distortion, when
    // it is on; empty when none says so.
    std::string distortionCorrectedBy;
    std::vector<IgnoredValue> ignored;
    // Why the maker note's values are not to be trusted (it fails its own checks, as a maker note
    // an editor moved without its offsets does), e.g. "its lens number 24899 is no known lens";
    // empty when it passes them or there is none. Its values are then never used: the readers of
    // the photo (in the helper) check it; the calculator sees it in `ignored`, the only form in
    // which it crosses to it.
    std::string makerNoteFault;
    // What could not be read, in the metadata library's words ("Not a valid ICC Profile"); the
    // values above come from the rest. A raw file without any metadata lists that too: raw
    // files always carry it, so the reading failed rather than the camera wrote none.
    std::vector<std::string> unread;
    // Focus distances the photo records in a form Quorvex cannot read: metadata keys, or the
    // maker's name where the metadata library cannot decode the maker note that holds it.
    // Listed only when no distance was read.
    std::vector<std::string> unreadDistances;
};

} // namespace quorvex::photo

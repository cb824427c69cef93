#pragma once
// Turning single metadata values into the numbers the calculator takes, and judging whether
// they are believable. Pure functions over plain values, so that every rule can be tried
// without a file.
//
// Data flow: ReadPhoto copies each metadata value it needs into a TagValue; the decoders here
// give either a number or the reason it was not taken, and ReadPhoto writes one or the other
// into the PhotoRecord. The window uses SensorWidthFromCrop when the catalogue has no row for
// the camera.

#include "LensProfile.h"
#include "PhotoRecord.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::photo {

// One component of a numeric value: integers and reals have denominator 1, a rational keeps
// its stored parts (the denominator may be 0). A double holds every 32-bit part exactly.
struct Quotient {
    double numerator = 0;
    double denominator = 1;
};

// A metadata value reduced to what the decoders need.
struct TagValue {
    enum class Kind { Number, Text, Other };
    Kind kind = Kind::Other;
    std::vector<Quotient> numbers; // Kind::Number, in the order stored
    std::string text;              // Kind::Text: the text; every kind: its printed form
    bool isUnsigned = false;       // stored as an unsigned type (bytes, shorts, longs, rationals)
};

// A decoded value, or why there is none.
struct Reading {
    std::optional<double> value;
    std::string reason; // set exactly when value is empty
};

// Focal lengths in mm, at least 0.1 and at most 5000. Only numeric types count: a text such as
// "abc" is not a focal length.
Reading DecodeFocalLength(const TagValue& value);
// The 35 mm equivalent in mm; 0 means the camera did not know it. With the real focal length
// given, the crop it implies must fit a sensor diagonal of 1 to 100 mm.
Reading DecodeFocalLength35(const TagValue& value, std::optional<double> focalLength);
// Exif.Photo.FNumber: the aperture's f-number, above 0 and at most 1000.
Reading DecodeFNumber(const TagValue& value);
// Orientation 1 to 8.
Reading DecodeOrientation(const TagValue& value);

// Focus distances, each in metres. A range gives its mean; near and far are its ends.
struct DistanceReading {
    std::optional<double> metres;
    double nearMetres = 0;
    double farMetres = 0;
    std::string reason; // set exactly when metres is empty
};

// Exif SubjectDistance, metres: 0 is unknown, 0xFFFFFFFF is infinity.
DistanceReading DecodeExifSubjectDistance(const TagValue& value);
// Focus ranges give their middle where the ends are ones a lens could report: the near end not
// beyond the far one, at least 1 cm, the far end within 10 km.
// Canon's focus range in cm; 65535 (stored signed, so it may read as -1) is infinity.
DistanceReading DecodeCanonFocusRange(const TagValue& upper, const TagValue& lower);
// Apple's focus distance range: the near and the far end in metres, two signed rationals in
// either order.
DistanceReading DecodeAppleFocusRange(const TagValue& value);
// Nikon's lens data byte v: 0.01 m x 10^(v / 40); 0 is not recorded.
DistanceReading DecodeNikonFocusDistance(const TagValue& value);
// Olympus and OM focus information, mm in the rational's numerator (its denominator is not
// part of the value): 0 is unknown, 0xFFFFFFFF is infinity.
DistanceReading DecodeOlympusFocusDistance(const TagValue& value);
// Casio's object distance, mm: 0 is unknown, 0x20000000 and above is infinity.
DistanceReading DecodeCasioObjectDistance(const TagValue& value);
// Minolta's focus distance, mm: 0 is infinity.
DistanceReading DecodeMinoltaFocusDistance(const TagValue& value);
// XMP distances, metres, written as a rational ("7/2") or a decimal number ("3.5").
DistanceReading DecodeXmpDistance(const TagValue& value);

// The reason a distance in metres is not believable (not above 0, closer than 1 cm, beyond
// 10 km), or empty when it is.
std::string ImplausibleDistance(double metres);

// What in a record lies outside the ranges the decoders above keep to (a focal length, a 35 mm
// equivalent, an f-number, a distance and its range), or empty when nothing does: the
// calculator holds a record from the photo helper to them, so that no number beyond them
// reaches a field or the panel.
std::string RecordOutOfRange(const PhotoRecord& record);

// What in a lens's profile no lens has (a distortion term beyond any calibration's, a focal
// length outside the ranges above, a calibration's crop factor or aspect no camera has), or
// empty: the calculator holds a lens from the photo helper to it, so that no such number reaches
// the correction's solver.
std::string LensOutOfRange(const LensProfile& lens);

// A text value as written in XMP: "n/d" or a decimal number with a point, blanks around.
std::optional<Quotient> ParseXmpNumber(std::string_view text);

// The sensor width in mm from a crop factor (36 mm film's diagonal over the sensor's) and the
// photo's own aspect ratio: the width is the long side of a sensor with that diagonal, which
// must be 1 to 100 mm, as for a 35 mm equivalent.
std::optional<double> SensorWidthFromCrop(double crop, long longSide, long shortSide);

// The display form of a value for the ignored list: at most `limit` bytes.
std::string ShortForm(std::string_view text, std::size_t limit = 64);

// Whether `text` begins with `prefix`, ASCII letters of either case alike (makers' and models'
// spellings differ in case: "NIKON", "Nikon").
inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace quorvex::photo

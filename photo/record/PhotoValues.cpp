// One metadata value -> its number -> the checks of unit, special values and plausibility ->
// the value taken, or the reason it is left out.

#include "PhotoValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quorvex::photo {

namespace {

// The diagonal of the 36 x 24 mm frame that 35 mm equivalents refer to.
constexpr double kFullFrameDiagonal = 43.27;
constexpr double kShortestFocalLength = 0.1; // mm; the shortest lenses made are about 1 mm
constexpr double kLongestFocalLength = 5000; // mm
constexpr double kLargestFNumber = 1000;
constexpr double kLargestCalibrationCrop = 100;    // a lens calibrated on a sensor of 0.4 mm
constexpr double kWidestCalibrationAspect = 10;    // width to height of the calibrating frame
constexpr double kFarthestDistance = 10000;        // m; beyond that nothing in a photo is measured
constexpr double kClosestFocus = 0.01;             // m from the sensor; macro lenses need more
constexpr double kUnsignedInfinity = 4294967295.0; // 0xFFFFFFFF, Exif's "infinity"

// With the 43.27 mm full-frame diagonal these two limits also bound the crop factor a photo may
// imply: 43.27 / 100 = 0.4327 at the least and 43.27 / 1 = 43.27 at the most.
constexpr double kSmallestSensorDiagonal = 1;  // mm
constexpr double kLargestSensorDiagonal = 100; // mm

// A figure for a reason: three significant digits, never an exponent (1080, not 1.08e+03), and
// words beyond what a value could mean.
std::string Figure(double value, const std::string& unit) {
    char text[64];
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e6)
        return (value < 0 ? "below -1000000" : "more than 1000000") + unit;
    // "%.3g" turns to an exponent below 0.0001, so tiny magnitudes get words instead; an exact 0
    // passes this test and prints as "0".
    if (magnitude > 0 && magnitude < 0.001)
        return "less than 0.001" + unit;
    std::snprintf(text, sizeof text, magnitude >= 1000 ? "%.0f" : "%.3g", value);
    return text + unit;
}

std::string Millimetres(double value) {
    return Figure(value, " mm");
}

bool PlausibleSensorDiagonal(double millimetres) {
    return millimetres >= kSmallestSensorDiagonal && millimetres <= kLargestSensorDiagonal;
}

// The first component as a number, or why it is not one.
Reading FirstNumber(const TagValue& value) {
    // Later components are ignored, so a caller for which their number matters has to check it
    // itself, as DecodeAppleFocusRange does.
    if (value.kind != TagValue::Kind::Number)
        return {std::nullopt, "not a number"};
    if (value.numbers.empty())
        return {std::nullopt, "empty"};
    const Quotient& q = value.numbers.front();
    if (q.denominator == 0)
        return {std::nullopt, "divided by zero"};
    const double result = q.numerator / q.denominator;
    if (!std::isfinite(result))
        return {std::nullopt, "not a number"};
    return {result, {}};
}

Reading Rejected(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

DistanceReading NoDistance(std::string reason) {
    DistanceReading reading;
    reading.reason = std::move(reason);
    return reading;
}

// Judges only the mean; ends that could be wrong by themselves go through FocusRange first. The
// ends may come in either order and leave sorted.
DistanceReading RangeInMetres(double nearMetres, double farMetres) {
    const double metres = (nearMetres + farMetres) / 2;
    if (std::string why = ImplausibleDistance(metres); !why.empty())
        return NoDistance(std::move(why));
    return {metres, std::min(nearMetres, farMetres), std::max(nearMetres, farMetres), {}};
}

// A single value is a range of no width, so near, mean and far are equal, which satisfies the
// order RecordOutOfRange asks for.
DistanceReading InMetres(double metres) {
    return RangeInMetres(metres, metres);
}

// A lens's recorded focus range, near and far end in metres: its middle, where the ends are
// ones a lens could report. Ends the wrong way round, a near end closer than any lens focuses or
// a far end beyond anything measured are a misread range, not a distance.
DistanceReading FocusRange(double nearMetres, double farMetres) {
    const auto metres = [](double value) { return Figure(value, " m"); };
    // Has to come first: every comparison with a NaN is false, so a NaN end would pass all the
    // range checks below.
    if (!std::isfinite(nearMetres) || !std::isfinite(farMetres))
        return NoDistance("not a number");
    if (nearMetres > farMetres)
        return NoDistance("its near end, " + metres(nearMetres) + ", is beyond its far end, " +
                          metres(farMetres));
    if (nearMetres < kClosestFocus)
        return NoDistance("its near end, " + metres(nearMetres) +
                          ", is closer than any lens focuses");
    if (farMetres > kFarthestDistance)
        return NoDistance("its far end is beyond 10 km");
    // Both ends now lie within 0.01 to 10000 m, so their mean does too and RangeInMetres has
    // nothing left to refuse.
    return RangeInMetres(nearMetres, farMetres);
}

// Looks at the numerator alone, so the marker is recognised whatever denominator the file stores
// with it.
bool IsUnsignedInfinity(const TagValue& value) {
    return value.kind == TagValue::Kind::Number && !value.numbers.empty() &&
           value.numbers.front().numerator == kUnsignedInfinity;
}

// A distance stored as one number: 0 is unknown, 0xFFFFFFFF is infinity, `unit` converts to m.
DistanceReading SingleDistance(const TagValue& value, double unit) {
    // Tested before the division and the unit: in millimetres the marker would come out as
    // 4294967.295 m and be reported as "beyond 10 km", and over a denominator of 0 as "divided by
    // zero".
    if (IsUnsignedInfinity(value))
        return NoDistance("infinity");
    const Reading number = FirstNumber(value);
    if (!number.value)
        return NoDistance(number.reason);
    // Caught here to say "unknown"; InMetres would refuse 0 as well, but with the reason "not
    // above 0 m".
    if (*number.value == 0)
        return NoDistance("unknown (0)");
    return InMetres(*number.value * unit);
}

// An integer component, or nothing.
std::optional<std::int64_t> Integer(const TagValue& value) {
    const Reading number = FirstNumber(value);
    // FirstNumber's success is tested first because only then is there a front component to look
    // at. A rational is refused even when it divides evenly (4/2), as its denominator is not 1.
    // The limit 9e15 lies below 2^53, about 9.007e15, up to where a double holds every integer
    // exactly, and it keeps the cast below from overflowing.
    if (!number.value || value.numbers.front().denominator != 1 ||
        std::fabs(*number.value) > 9e15 || *number.value != std::floor(*number.value))
        return std::nullopt;
    return static_cast<std::int64_t>(*number.value);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned run of digits with at most one point inside or around it.
bool IsPlainDecimal(std::string_view s, bool allowPoint) {
    bool digit = false, point = false;
    for (char c : s) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // An empty text or a lone "." holds no digit and is refused, while "5." and ".5" pass.
    return digit;
}

std::optional<double> ParseDecimal(std::string_view s, bool allowPoint) {
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no leading '+'. A second sign
    // is then refused by IsPlainDecimal.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // std::from_chars alone would also take "1e5", "inf" and "nan"; this check leaves it nothing
    // but digits and a point.
    if (!IsPlainDecimal(s, allowPoint))
        return std::nullopt;
    double result = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(result))
        return std::nullopt;
    return negative ? -result : result;
}

} // namespace

namespace {

// Why `number` is not above 0, at least `least` and at most `most`, or empty; `unit` follows
// the numbers of the reasons (" mm").
std::string OutsideRange(double number, double least, double most, const std::string& unit) {
    if (!std::isfinite(number))
        return "not a number";
    // Separate from the test against `least`, so that a `least` of 0, as for f-numbers, still
    // excludes 0 itself.
    if (number <= 0)
        return "not above 0" + unit;
    if (number < least)
        return "below " + Figure(least, unit);
    // The cast drops decimals, so `most` should be a whole number for the reason to be exact: 6000
    // mm against 5000 gives "above 5000 mm".
    if (number > most)
        return "above " + std::to_string(static_cast<long>(most)) + unit;
    return {};
}

// The first number, above 0, at least `least` and at most `most`.
Reading PositiveWithin(const TagValue& value, double least, double most, const std::string& unit) {
    const Reading number = FirstNumber(value);
    if (!number.value)
        return number;
    if (std::string why = OutsideRange(*number.value, least, most, unit); !why.empty())
        return Rejected(std::move(why));
    return number;
}

} // namespace

Reading DecodeFocalLength(const TagValue& value) {
    return PositiveWithin(value, kShortestFocalLength, kLongestFocalLength, " mm");
}

Reading DecodeFNumber(const TagValue& value) {
    return PositiveWithin(value, 0, kLargestFNumber, "");
}

Reading DecodeFocalLength35(const TagValue& value, std::optional<double> focalLength) {
    const Reading number = FirstNumber(value);
    if (!number.value)
        return number;
    // Comes before DecodeFocalLength, which would describe the camera's "not known" as "not above
    // 0 mm".
    if (*number.value == 0)
        return Rejected("unknown (0)");
    const Reading plausible = DecodeFocalLength(value);
    // Without the real focal length there is no crop to judge, so the plain range check decides
    // alone.
    if (!plausible.value || !focalLength)
        return plausible;
    // The equivalent has the same angle of view on a 43.27 mm diagonal, so the sensor's diagonal
    // follows from the ratio: 4.25 mm with an equivalent of 26 mm gives 43.27 * 4.25 / 26, about
    // 7.07 mm, and is taken; 50 mm with 5 mm gives 432.7 mm and is refused.
    const double diagonal = kFullFrameDiagonal * *focalLength / *plausible.value;
    if (!PlausibleSensorDiagonal(diagonal))
        return Rejected("gives a sensor diagonal of " + Millimetres(diagonal) +
                        ", not 1 to 100 mm");
    return plausible;
}

Reading DecodeOrientation(const TagValue& value) {
    const std::optional<std::int64_t> number = Integer(value);
    if (!number || *number < 1 || *number > 8)
        return Rejected("not an orientation from 1 to 8");
    return {static_cast<double>(*number), {}};
}

// The limits themselves count as believable: exactly 0.01 m and exactly 10000 m both pass.
// Decoders and RecordOutOfRange share this test, so a change here moves both together.
std::string ImplausibleDistance(double metres) {
    if (!std::isfinite(metres))
        return "not a number";
    if (metres <= 0)
        return "not above 0 m";
    if (metres < kClosestFocus)
        return "closer than 1 cm";
    if (metres > kFarthestDistance)
        return "beyond 10 km";
    return {};
}

DistanceReading DecodeExifSubjectDistance(const TagValue& value) {
    return SingleDistance(value, 1);
}

DistanceReading DecodeCanonFocusRange(const TagValue& upper, const TagValue& lower) {
    const std::optional<std::int64_t> upperValue = Integer(upper);
    const std::optional<std::int64_t> lowerValue = Integer(lower);
    if (!upperValue || !lowerValue)
        return NoDistance("not a number");
    // Stored as signed 16-bit values: 65535 (infinity) reads as -1.
    const std::int64_t far = *upperValue & 0xFFFF;
    const std::int64_t near = *lowerValue & 0xFFFF;
    // One end at infinity is enough to drop the range, since it has no usable mean. This must
    // follow the masking, which turns -1 into 0xFFFF.
    if (far == 0xFFFF || near == 0xFFFF)
        return NoDistance("infinity");
    // Only both ends at 0 mean unknown; a near end of 0 with a real far end goes on to FocusRange,
    // which refuses it as too close.
    if (far == 0 && near == 0)
        return NoDistance("unknown (0)");
    // Centimetres to metres: an upper value of 125 and a lower one of 115 give 1.15 to 1.25 m,
    // with a mean of 1.2 m.
    return FocusRange(near / 100.0, far / 100.0);
}

DistanceReading DecodeAppleFocusRange(const TagValue& value) {
    if (value.kind != TagValue::Kind::Number)
        return NoDistance("not a number");
    if (value.numbers.size() != 2)
        return NoDistance("not a near and a far end");
    // Both denominators are checked here because FirstNumber would see only the first component.
    for (const Quotient& q : value.numbers) {
        if (q.denominator == 0)
            return NoDistance("divided by zero");
    }
    // Phones store the two ends either way round (an iPhone 11 Pro Max 0.609 then 0.367 m).
    const double one = value.numbers[0].numerator / value.numbers[0].denominator;
    const double other = value.numbers[1].numerator / value.numbers[1].denominator;
    // Sorted before the call, as FocusRange takes a near end beyond the far one for a misread
    // range. 0.609 and 0.367 thus give 0.367 to 0.609 m, mean 0.488 m.
    return FocusRange(std::min(one, other), std::max(one, other));
}

DistanceReading DecodeNikonFocusDistance(const TagValue& value) {
    const std::optional<std::int64_t> step = Integer(value);
    if (!step)
        return NoDistance("not a number");
    // The formula would turn step 0 into 0.01 m, which the plausibility check accepts, so it must
    // be caught before.
    if (*step == 0)
        return NoDistance("not recorded (0)");
    // Each 40 steps multiply the distance by ten: step 80 gives 0.01 * 10^2 = 1 m. Step 255 would
    // give more than 23 km and is refused as beyond 10 km.
    return InMetres(0.01 * std::pow(10.0, static_cast<double>(*step) / 40));
}

DistanceReading DecodeOlympusFocusDistance(const TagValue& value) {
    // The millimetres are the numerator; cameras write 10 or 1 below it, and it means nothing.
    TagValue millimetres = value;
    // Changes the copy, not the caller's value: 1250/10 becomes 1250/1 and so 1.25 m instead of
    // 0.125 m. The numerator stays as it was, so SingleDistance still sees the marks for unknown
    // and infinity.
    if (millimetres.kind == TagValue::Kind::Number && !millimetres.numbers.empty())
        millimetres.numbers.front().denominator = 1;
    return SingleDistance(millimetres, 0.001);
}

DistanceReading DecodeCasioObjectDistance(const TagValue& value) {
    const std::optional<std::int64_t> millimetres = Integer(value);
    // 0x20000000 mm is about 536871 m, which would otherwise be refused as "beyond 10 km" rather
    // than named infinity. A value that is no integer skips this test, and SingleDistance finds
    // the reason if it cannot be read.
    if (millimetres && *millimetres >= 0x20000000)
        return NoDistance("infinity");
    return SingleDistance(value, 0.001);
}

DistanceReading DecodeMinoltaFocusDistance(const TagValue& value) {
    const std::optional<std::int64_t> millimetres = Integer(value);
    // Must precede SingleDistance, for which 0 means unknown.
    if (millimetres && *millimetres == 0)
        return NoDistance("infinity");
    return SingleDistance(value, 0.001);
}

DistanceReading DecodeXmpDistance(const TagValue& value) {
    if (value.kind != TagValue::Kind::Text)
        return NoDistance("not a number");
    const std::optional<Quotient> q = ParseXmpNumber(value.text);
    if (!q)
        return NoDistance("not a number");
    TagValue number;
    number.kind = TagValue::Kind::Number;
    number.numbers = {*q};
    // Wrapped as a number so that text gets the same treatment as Exif's value: "7/2" gives 3.5 m,
    // "0/1" is unknown and "7/0" is divided by zero.
    return SingleDistance(number, 1);
}

std::optional<Quotient> ParseXmpNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Split at the first slash, and both parts must be whole numbers: "3.5/2", "7 / 2" and "1/2/3"
    // give nothing. A denominator of 0 is passed on, for FirstNumber to refuse.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        const std::optional<double> number = ParseDecimal(text, true);
        if (!number)
            return std::nullopt;
        return Quotient{*number, 1};
    }
    const std::optional<double> numerator = ParseDecimal(text.substr(0, slash), false);
    const std::optional<double> denominator = ParseDecimal(text.substr(slash + 1), false);
    if (!numerator || !denominator)
        return std::nullopt;
    return Quotient{*numerator, *denominator};
}

std::optional<double> SensorWidthFromCrop(double crop, long longSide, long shortSide) {
    if (!std::isfinite(crop) || crop <= 0 || longSide <= 0 || shortSide <= 0)
        return std::nullopt;
    // Sorting the sides makes a portrait photo give the same width as a landscape one.
    const double a = static_cast<double>(std::max(longSide, shortSide));
    const double b = static_cast<double>(std::min(longSide, shortSide));
    if (!PlausibleSensorDiagonal(kFullFrameDiagonal / crop))
        return std::nullopt;
    // The sensor's diagonal times the long side's share of the photo's diagonal: crop 1.5 and 6000
    // x 4000 give 28.85 mm * 0.832, about 24 mm.
    const double width = kFullFrameDiagonal / crop * a / std::hypot(a, b);
    if (!std::isfinite(width) || width <= 0)
        return std::nullopt;
    return width;
}

std::string RecordOutOfRange(const PhotoRecord& record) {
    // A missing value counts as within range, since a record need not hold any of them.
    const auto within = [](const std::optional<double>& value, double least, double most) {
        return !value || OutsideRange(*value, least, most, "").empty();
    };
    if (!within(record.focalLength, kShortestFocalLength, kLongestFocalLength))
        return "a focal length outside 0.1 to 5000 mm";
    // The order matters: the quotient is reached only once the equivalent is known to be at least
    // 0.1, so it never divides by 0.
    if (!within(record.focalLength35, kShortestFocalLength, kLongestFocalLength) ||
        (record.focalLength && record.focalLength35 &&
         !PlausibleSensorDiagonal(kFullFrameDiagonal * *record.focalLength /
                                  *record.focalLength35)))
        return "a 35 mm equivalent for no sensor of 1 to 100 mm diagonal";
    if (!within(record.fNumber, 0, kLargestFNumber))
        return "an f-number outside 0 to 1000";
    // Each of the three distances is checked alone, which also rules out NaN, and only then their
    // order, near to mean to far.
    if (const std::optional<Distance>& d = record.distance;
        d &&
        (!ImplausibleDistance(d->metres).empty() || !ImplausibleDistance(d->nearMetres).empty() ||
         !ImplausibleDistance(d->farMetres).empty() || d->nearMetres > d->metres ||
         d->metres > d->farMetres))
        return "a distance outside 1 cm to 10 km, or not within its range";
    return {};
}

std::string LensOutOfRange(const LensProfile& lens) {
    if (lens.distortion)
        for (double term : lens.distortion->terms)
            if (std::fabs(term) > kLargestDistortionTerm)
                return "a distortion no lens has";
    const auto focal = [](double mm) { return mm > 0 && mm <= kLongestFocalLength; };
    // Written as "not all within" rather than "one outside", because a NaN fails every comparison
    // and so lands on the refusing side.
    if (!(focal(lens.focalLength) && focal(lens.realFocalLength) && lens.calibrationCrop > 0 &&
          lens.calibrationCrop <= kLargestCalibrationCrop && lens.calibrationAspect >= 1 &&
          lens.calibrationAspect <= kWidestCalibrationAspect))
        return "a lens calibration no camera has";
    return {};
}

std::string ShortForm(std::string_view text, std::size_t limit) {
    std::string out;
    // Control characters such as line breaks become blanks, which keeps the text on one line. The
    // cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be negative
    // there and be blanked too.
    for (char c : text.substr(0, limit))
        out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    if (text.size() > limit)
        out += "...";
    return out;
}

} // namespace quorvex::photo

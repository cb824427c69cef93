// The decoding of single metadata values, without files: types, special values, units and
// the limits of what is believable.

#include "PhotoValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvex::photo {
namespace {

// Builds a value of kind Number, as a decoder gets it from a tag. The flag stands for the tag's
// type: passing false marks the numbers as signed, which decides how a value such as -1 is read.
// The components also take 4.33 or a NaN, so a case can state a number that a rational of integers
// could not hold.
TagValue Numbers(std::initializer_list<Quotient> numbers, bool isUnsigned = true) {
    TagValue value;
    value.kind = TagValue::Kind::Number;
    value.numbers = numbers;
    value.isUnsigned = isUnsigned;
    return value;
}

// Leaves the number list as it is by default, so a decoder that wants numbers has to refuse the
// value by its kind, even where the text spells a good number.
TagValue Text(std::string text) {
    TagValue value;
    value.kind = TagValue::Kind::Text;
    value.text = std::move(text);
    return value;
}

// Can be compared with == because the tables copy it unchanged, and cannot hide a real
// expectation: a negative length, distance or orientation is refused throughout.
constexpr double kNone = -1; // no value expected

// One row of a table. The value may stay empty where the reading is made outside the row, since
// the checking functions look at the other three fields.
struct Case {
    const char* what;
    TagValue value;
    double expected; // kNone: not taken
    const char* reason;
};

// A refusal must give the exact reason, so rewording a decoder's message breaks these tests; an
// accepted value must leave the reason empty.
void ExpectReading(const Case& c, const Reading& reading) {
    if (c.expected == kNone) {
        EXPECT_FALSE(reading.value) << c.what;
        EXPECT_EQ(reading.reason, c.reason) << c.what;
    } else {
        // Guards the dereference below. A failed ASSERT returns from this function alone, so the
        // caller's loop still goes on to its next row.
        ASSERT_TRUE(reading.value) << c.what << ": " << reading.reason;
        EXPECT_DOUBLE_EQ(*reading.value, c.expected) << c.what;
        EXPECT_EQ(reading.reason, "") << c.what;
    }
}

// Narrows a distance to a plain reading so that both kinds share one check. The near and far ends
// are dropped here; tests that care about them compare them separately.
void ExpectDistance(const Case& c, const DistanceReading& reading) {
    ExpectReading(c, reading.metres ? Reading{reading.metres, reading.reason}
                                    : Reading{std::nullopt, reading.reason});
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both limits belong to the range: 1/10 and 5000 are taken, 50001/10 = 5000.1 is not. The reasons
// also fix an order: a zero denominator is reported before the quotient is judged, and
// 1/4294967295 is above 0 but still under 0.1 mm, so it gets the lower limit's reason rather than
// the one for zero.
TEST(PhotoValues, FocalLengthTakesPlausibleNumbersOnly) {
    const Case cases[] = {
        {"rational", Numbers({{500, 10}}), 50, ""},
        {"integer", Numbers({{35, 1}}), 35, ""},
        {"signed rational", Numbers({{85, 1}}, false), 85, ""},
        {"the largest", Numbers({{5000, 1}}), 5000, ""},
        {"text that a float conversion would read", Text("abc"), kNone, "not a number"},
        {"a number as text", Text("50"), kNone, "not a number"},
        {"x/0", Numbers({{50, 0}}), kNone, "divided by zero"},
        {"0/0", Numbers({{0, 0}}), kNone, "divided by zero"},
        {"zero", Numbers({{0, 1}}), kNone, "not above 0 mm"},
        {"negative", Numbers({{-50, 1}}, false), kNone, "not above 0 mm"},
        {"too long", Numbers({{50001, 10}}), kNone, "above 5000 mm"},
        {"the shortest", Numbers({{1, 10}}), 0.1, ""},
        {"the smallest rational", Numbers({{1, 4294967295.0}}), kNone, "below 0.1 mm"},
        {"not a number", Numbers({{kNaN, 1}}), kNone, "not a number"},
        {"no components", Numbers({}), kNone, "empty"},
        {"undefined bytes", TagValue{}, kNone, "not a number"},
    };
    for (const Case& c : cases)
        ExpectReading(c, DecodeFocalLength(c.value));
}

// The limits lie close to the accepted rows: 43.27 * 10 / 4.33 = 99.9 mm and 43.27 * 10 / 432 =
// 1.002 mm pass, while 4 gives 108 mm. Values of 0.1 and 5000 are within the plain range for a
// focal length and fail on the diagonal alone.
TEST(PhotoValues, FocalLength35MustFitASensor) {
    // With a focal length of 10 mm: the diagonal is 43.27 * 10 / f35.
    const Case cases[] = {
        {"APS-C", Numbers({{15, 1}}), 15, ""},
        {"a diagonal just under 100 mm", Numbers({{4.33, 1}}), 4.33, ""},
        {"a diagonal just over 1 mm", Numbers({{432, 1}}), 432, ""},
        {"a diagonal above 100 mm", Numbers({{4, 1}}), kNone,
         "gives a sensor diagonal of 108 mm, not 1 to 100 mm"},
        {"a diagonal below 1 mm", Numbers({{500, 1}}), kNone,
         "gives a sensor diagonal of 0.865 mm, not 1 to 100 mm"},
        // Reasons write figures without an exponent: 43.27 * 10 / 0.1 = 4327, / 1000 = 0.4327.
        {"a diagonal of thousands of mm", Numbers({{1, 10}}), kNone,
         "gives a sensor diagonal of 4327 mm, not 1 to 100 mm"},
        {"a diagonal below a tenth of a mm", Numbers({{5000, 1}}), kNone,
         "gives a sensor diagonal of 0.0865 mm, not 1 to 100 mm"},
        {"unknown", Numbers({{0, 1}}), kNone, "unknown (0)"},
        {"text", Text("24"), kNone, "not a number"},
    };
    for (const Case& c : cases)
        ExpectReading(c, DecodeFocalLength35(c.value, 10.0));
    // Without a focal length nothing can be compared; the plain range still holds.
    ExpectReading({"alone", Numbers({{4, 1}}), 4, ""}, DecodeFocalLength35(Numbers({{4, 1}}), {}));
    // The row's own value stays empty because the decoder gets its number directly in the second
    // argument.
    ExpectReading({"alone, too long", {}, kNone, "above 5000 mm"},
                  DecodeFocalLength35(Numbers({{6000, 1}}), {}));
}

// Every refusal shares one reason here, zero included, unlike the distances, where 0 means
// unknown. The fraction 13/2 = 6.5 must be refused, not cut down to the valid 6.
TEST(PhotoValues, OrientationIsOneToEight) {
    const Case cases[] = {
        {"upright", Numbers({{1, 1}}), 1, ""},
        {"turned", Numbers({{6, 1}}), 6, ""},
        {"last", Numbers({{8, 1}}), 8, ""},
        {"zero", Numbers({{0, 1}}), kNone, "not an orientation from 1 to 8"},
        {"nine", Numbers({{9, 1}}), kNone, "not an orientation from 1 to 8"},
        {"a fraction", Numbers({{13, 2}}), kNone, "not an orientation from 1 to 8"},
        {"text", Text("6"), kNone, "not an orientation from 1 to 8"},
    };
    for (const Case& c : cases)
        ExpectReading(c, DecodeOrientation(c.value));
}

// The signed flag matters: 4294967295 unsigned is infinity, but the same 32 bits read as signed
// arrive as -1 and are refused as negative. Zero has to be caught before the lower limit, or it
// would be reported as closer than 1 cm. Both 1 cm and 10 km themselves are taken.
TEST(PhotoValues, ExifSubjectDistance) {
    const Case cases[] = {
        {"metres", Numbers({{25, 10}}), 2.5, ""},
        {"unknown", Numbers({{0, 1}}), kNone, "unknown (0)"},
        {"infinity", Numbers({{4294967295.0, 1}}), kNone, "infinity"},
        {"0xFFFFFFFF read as signed", Numbers({{-1, 1}}, false), kNone, "not above 0 m"},
        {"x/0", Numbers({{1, 0}}), kNone, "divided by zero"},
        {"10 km", Numbers({{10000, 1}}), 10000, ""},
        {"beyond 10 km", Numbers({{10001, 1}}), kNone, "beyond 10 km"},
        {"1 cm", Numbers({{1, 100}}), 0.01, ""},
        {"the smallest rational", Numbers({{1, 4294967295.0}}), kNone, "closer than 1 cm"},
        {"text", Text("2.5"), kNone, "not a number"},
    };
    for (const Case& c : cases)
        ExpectDistance(c, DecodeExifSubjectDistance(c.value));
}

// The distance is the middle of the two ends, turned from centimetres to metres: (350 + 250) / 200
// = 3.0. The ends are 16-bit numbers that may arrive signed, so -536 stands for 65536 - 536 =
// 65000, or 650 m, and -1 for 65535, infinity. Infinity at either end is settled before the ends
// are compared; otherwise the row 300, -1 would be refused for its near end lying beyond its far
// end.
TEST(PhotoValues, CanonFocusRangeInCentimetres) {
    const struct {
        const char* what;
        double upper, lower;
        double expected, nearEnd, farEnd;
        const char* reason;
    } cases[] = {
        {"range", 350, 250, 3.0, 2.5, 3.5, ""},
        {"single", 120, 120, 1.2, 1.2, 1.2, ""},
        {"infinity read signed", -1, 500, kNone, 0, 0, "infinity"},
        {"infinity read unsigned", 65535, 500, kNone, 0, 0, "infinity"},
        {"lower end infinity", 300, -1, kNone, 0, 0, "infinity"},
        {"unknown", 0, 0, kNone, 0, 0, "unknown (0)"},
        {"above 327 m, read signed", -536, 30000, (65000 + 30000) / 200.0, 300, 650, ""},
        // Ends no lens reports: a maker note read at the wrong place gives such ranges.
        {"near end beyond the far end", 26727, 29300, kNone, 0, 0,
         "its near end, 293 m, is beyond its far end, 267 m"},
        {"near end 0", 300, 0, kNone, 0, 0, "its near end, 0 m, is closer than any lens focuses"},
    };
    for (const auto& c : cases) {
        // The upper, far end goes first. Both are passed as signed, even 65535, so the decoder
        // must cope with either form of the same bits.
        const DistanceReading r =
            DecodeCanonFocusRange(Numbers({{c.upper, 1}}, false), Numbers({{c.lower, 1}}, false));
        ExpectDistance({c.what, {}, c.expected, c.reason}, r);
        // The zeros for the ends in refused rows are fillers, so the ends are compared only when
        // there is a distance.
        if (r.metres) {
            EXPECT_DOUBLE_EQ(r.nearMetres, c.nearEnd) << c.what;
            EXPECT_DOUBLE_EQ(r.farMetres, c.farEnd) << c.what;
        }
    }
    ExpectDistance({"no number", {}, kNone, "not a number"},
                   DecodeCanonFocusRange(Text("350"), Numbers({{250, 1}})));
}

// Near and far end in metres, as two signed rationals in either order.
TEST(PhotoValues, AppleFocusRangeInMetres) {
    // The expected distance is the mean of the ends, (0.305 + 0.387) / 2 = 0.346. Exactly two
    // components are needed, and a bad one refuses the pair. The ends are put in order before they
    // are judged: 39/64 = 0.609 before 47/128 = 0.367 is an ordinary range, not a near end beyond
    // a far end.
    const Case cases[] = {
        {"iPhone 6 Plus", Numbers({{305, 1000}, {387, 1000}}, false), 0.346, ""},
        {"iPhone 7", Numbers({{539, 1000}, {684, 1000}}, false), (0.539 + 0.684) / 2, ""},
        {"one end", Numbers({{305, 1000}}, false), kNone, "not a near and a far end"},
        {"three ends", Numbers({{1, 1}, {2, 1}, {3, 1}}, false), kNone, "not a near and a far end"},
        {"x/0", Numbers({{305, 1000}, {387, 0}}, false), kNone, "divided by zero"},
        // As an iPhone 11 Pro Max stores them (ExifTool prints "0.37 - 0.61 m").
        {"far end first", Numbers({{39, 64}, {47, 128}}, false), (0.609375 + 0.3671875) / 2, ""},
        {"negative", Numbers({{-1, 1}, {1, 1}}, false), kNone,
         "its near end, -1 m, is closer than any lens focuses"},
        {"beyond 10 km", Numbers({{1, 1}, {20000, 1}}, false), kNone,
         "its far end is beyond 10 km"},
        {"text", Text("0.3 0.4"), kNone, "not a number"},
    };
    for (const Case& c : cases)
        ExpectDistance(c, DecodeAppleFocusRange(c.value));
    // The table above checks the mean alone, so the two ends are checked here.
    const DistanceReading r = DecodeAppleFocusRange(Numbers({{305, 1000}, {387, 1000}}, false));
    EXPECT_DOUBLE_EQ(r.nearMetres, 0.305);
    EXPECT_DOUBLE_EQ(r.farMetres, 0.387);
}

// A step s stands for 0.01 * 10^(s / 40) metres: step 80 gives 0.01 * 10^2 = 1 m, and step 255
// about 23.7 km, past the limit. Step 0 needs its own test, because the formula would turn it into
// a believable 1 cm.
TEST(PhotoValues, NikonFocusDistanceSteps) {
    const Case cases[] = {
        {"step 80", Numbers({{80, 1}}), 1.0, ""},
        {"step 100", Numbers({{100, 1}}), 0.01 * std::pow(10.0, 2.5), ""},
        {"step 40", Numbers({{40, 1}}), 0.1, ""},
        {"not recorded", Numbers({{0, 1}}), kNone, "not recorded (0)"},
        {"step 255", Numbers({{255, 1}}), kNone, "beyond 10 km"},
    };
    for (const Case& c : cases)
        ExpectDistance(c, DecodeNikonFocusDistance(c.value));
}

// The numerator alone holds the millimetres: 385800/10 is 385.8 m, not 38.58 m. So 700/0 is a good
// reading here, and the refusal of zero denominators made for other tags must not be applied.
TEST(PhotoValues, OlympusFocusDistanceInMillimetres) {
    const Case cases[] = {
        {"mm", Numbers({{1250, 1}}), 1.25, ""},
        {"denominator ignored", Numbers({{385800, 10}}), 385.8, ""},
        {"close, over 10", Numbers({{250, 10}}), 0.25, ""},
        {"over 0", Numbers({{700, 0}}), 0.7, ""},
        {"unknown", Numbers({{0, 1}}), kNone, "unknown (0)"},
        {"unknown over 10", Numbers({{0, 10}}), kNone, "unknown (0)"},
        {"infinity", Numbers({{4294967295.0, 1}}), kNone, "infinity"},
    };
    for (const Case& c : cases)
        ExpectDistance(c, DecodeOlympusFocusDistance(c.value));
}

// Zero means opposite things to the two makers, unknown for Casio and infinity for Minolta, so
// their decoders cannot share one rule for it. Casio's infinity must also be recognised before the
// 10 km limit, which 0x20000000 mm would exceed.
TEST(PhotoValues, CasioAndMinoltaDistancesInMillimetres) {
    const Case casio[] = {
        {"mm", Numbers({{1500, 1}}), 1.5, ""},
        {"unknown", Numbers({{0, 1}}), kNone, "unknown (0)"},
        {"infinity", Numbers({{0x20000000, 1}}), kNone, "infinity"},
        {"beyond", Numbers({{0xFFFFFFFF, 1}}), kNone, "infinity"},
        {"text", Text("1500"), kNone, "not a number"},
    };
    for (const Case& c : casio)
        ExpectDistance(c, DecodeCasioObjectDistance(c.value));
    const Case minolta[] = {
        {"mm", Numbers({{2500, 1}}), 2.5, ""},
        {"infinity", Numbers({{0, 1}}), kNone, "infinity"},
        {"beyond 10 km", Numbers({{20000000, 1}}), kNone, "beyond 10 km"},
    };
    for (const Case& c : minolta)
        ExpectDistance(c, DecodeMinoltaFocusDistance(c.value));
}

// Here text is wanted and a number type refused, the reverse of the other decoders. The accepted
// form is narrow: a sign, surrounding spaces and one slash are fine, but "1e3" and "inf", which
// the C library's conversion would take, are not, nor is "3,5", which it would read as 3.
TEST(PhotoValues, XmpDistancesAreRationalOrDecimalText) {
    const Case cases[] = {
        {"rational", Text("7/2"), 3.5, ""},
        {"decimal", Text(" 3.25 "), 3.25, ""},
        {"plus sign", Text("+2"), 2, ""},
        {"infinity", Text("4294967295/1"), kNone, "infinity"},
        {"x/0", Text("1/0"), kNone, "divided by zero"},
        {"negative", Text("-3"), kNone, "not above 0 m"},
        {"zero", Text("0/1"), kNone, "unknown (0)"},
        {"comma", Text("3,5"), kNone, "not a number"},
        {"exponent", Text("1e3"), kNone, "not a number"},
        {"infinity word", Text("inf"), kNone, "not a number"},
        {"two slashes", Text("1/2/3"), kNone, "not a number"},
        {"empty", Text(""), kNone, "not a number"},
        {"a number type", Numbers({{2, 1}}), kNone, "not a number"},
    };
    for (const Case& c : cases)
        ExpectDistance(c, DecodeXmpDistance(c.value));
}

TEST(PhotoValues, SensorWidthFromTheDiagonalAndTheAspectRatio) {
    // Full frame 3:2 gives 36 mm; a crop of 2 at 4:3 gives 17.3 mm (Four Thirds).
    EXPECT_NEAR(*SensorWidthFromCrop(1.0, 6000, 4000), 36.0, 0.01);
    // Turning the photo upright changes nothing: the result is the sensor's long side, 43.27 *
    // 6000 / sqrt(6000^2 + 4000^2) = 36.0 mm.
    EXPECT_NEAR(*SensorWidthFromCrop(1.0, 4000, 6000), 36.0, 0.01);
    EXPECT_NEAR(*SensorWidthFromCrop(2.0, 4608, 3456), 17.31, 0.01);
    EXPECT_NEAR(*SensorWidthFromCrop(1.5, 6000, 4000), 24.0, 0.01);
    EXPECT_FALSE(SensorWidthFromCrop(0, 6000, 4000));
    EXPECT_FALSE(SensorWidthFromCrop(-1, 6000, 4000));
    // Comparisons with NaN are false, so a check that merely asks whether the crop is too small or
    // too large would let it through.
    EXPECT_FALSE(SensorWidthFromCrop(kNaN, 6000, 4000));
    EXPECT_FALSE(SensorWidthFromCrop(std::numeric_limits<double>::infinity(), 6000, 4000));
    // A crop factor must leave a sensor diagonal of 1 to 100 mm (43.27 mm / crop), as a 35 mm
    // equivalent must: no sensor width of 4e301 or 4e-299 mm reaches the camera list.
    EXPECT_NEAR(*SensorWidthFromCrop(43.27, 6000, 4000), 0.832, 0.001);
    // Just inside the upper limit: 43.27 / 0.433 = 99.9 mm of diagonal. Below, 0.43 gives 100.6 mm
    // and 43.3 gives 0.999 mm, each just outside.
    EXPECT_NEAR(*SensorWidthFromCrop(0.433, 6000, 4000), 83.1, 0.1);
    for (const double crop : {1e-300, 0.43, 43.3, 1e300})
        EXPECT_FALSE(SensorWidthFromCrop(crop, 6000, 4000)) << crop;
    // A side of 0 pixels leaves no aspect ratio to work with.
    EXPECT_FALSE(SensorWidthFromCrop(1.0, 0, 4000));
}

TEST(PhotoValues, ShortFormCutsLongAndControlBytes) {
    EXPECT_EQ(ShortForm("50/1"), "50/1");
    EXPECT_EQ(ShortForm("a\nb\tc"), "a b c");
    // The limit counts the characters kept, not the dots added after them, so the result is 13
    // long.
    EXPECT_EQ(ShortForm(std::string(100, 'x'), 10), std::string(10, 'x') + "...");
}

} // namespace
} // namespace quorvex::photo

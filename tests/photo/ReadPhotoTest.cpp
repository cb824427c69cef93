// Reading the fixture photos (tests/data/photos, written by make-fixtures.sh): one table of what
// each must give, and ExifTool as a second, independent reader of the same tags.

#include "ReadPhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::photo {
namespace {

// The folder comes from a macro set at compile time. Tests append a file name to it, and a few
// names climb out of it again with "..".
const std::filesystem::path kPhotos = QUORVEX_PHOTO_DATA;

// One row holds what the reader must give for one fixture. The table test and the ExifTool
// comparison both walk these rows, so a new fixture added here is checked twice. A 0 or an empty
// string means the value must be absent, so a row cannot ask for a stored zero.
struct Expected {
    const char* file;
    const char* maker;
    const char* model;
    double focalLength;   // 0: none
    double focalLength35; // 0: none
    double distance;      // 0: none
    // The record key the distance was taken from. It is empty rather than null when no distance is
    // expected, because the test compares it with the contents of a string.
    const char* distanceKey;
    // Stays 1 when the file gives no usable orientation: implausible.jpg stores 9, which is
    // ignored, and its row still asks for 1.
    int orientation;
    // Order matters, because the test joins the expected and the actual list into one text each
    // and compares the whole. A missing, extra or swapped entry fails.
    std::vector<std::array<const char*, 3>> ignored; // key, value as shown, reason
};

// Built on the first call and kept for the life of the process, so callers may hold the reference
// while they loop.
const std::vector<Expected>& Fixtures() {
    // Some figures are derived. The Canon range of 2.5 to 3.5 m gives its middle, 3.0 m, and the
    // Apple pair gives 0.692 / 2 = 0.346 m. In crop-mismatch.jpg an equivalent of 2 mm for a real
    // 50 mm means a crop factor of 0.04; the 43.27 mm diagonal of a 36 by 24 mm frame divided by
    // 0.04 is about 1082 mm, the figure in the reason.
    static const std::vector<Expected> fixtures = {
        {"canon-range.jpg",
         "Canon",
         "Canon EOS 5D Mark II",
         50,
         50,
         3.0,
         "Exif.CanonFi.FocusDistanceUpper",
         1,
         {{"Exif.Photo.SubjectDistance", "0/1", "unknown (0)"}}},
        {"infinity.jpg",
         "Canon",
         "Canon EOS 5D Mark II",
         0,
         0,
         2.4,
         "Xmp.exif.SubjectDistance",
         1,
         {{"Exif.Photo.FocalLength", "abc", "not a number"},
          {"Exif.Photo.FocalLengthIn35mmFilm", "0", "unknown (0)"},
          {"Exif.Photo.SubjectDistance", "4294967295/1", "infinity"},
          {"Exif.CanonFi.FocusDistanceUpper", "65535 / 500 cm", "infinity"}}},
        {"nikon-lens-data.jpg",
         "NIKON CORPORATION",
         "NIKON D800E",
         85,
         85,
         3.16227766,
         "Exif.NikonLd2.FocusDistance",
         6,
         {}},
        {"olympus-focus.jpg",
         "OLYMPUS IMAGING CORP.",
         "E-M5",
         12,
         24,
         1.25,
         "Exif.OlympusFi.FocusDistance",
         1,
         {}},
        {"olympus-focus-tenths.jpg",
         "OLYMPUS CORPORATION",
         "E-M1MarkII",
         60,
         120,
         0.25,
         "Exif.OlympusFi.FocusDistance",
         1,
         {}},
        {"casio-distance.jpg",
         "CASIO COMPUTER CO.,LTD.",
         "EX-Z750",
         7.9,
         0,
         1.5,
         "Exif.Casio2.ObjectDistance",
         1,
         {}},
        {"minolta-distance.jpg",
         "Minolta Co., Ltd.",
         "DiMAGE 7",
         7.2,
         0,
         2.5,
         "Exif.MinoltaCsNew.FocusDistance",
         1,
         {}},
        {"canon-second-record.jpg", "Canon", "Canon PowerShot S95", 6, 0, 0, "", 1, {}},
        {"apple-maker-note.jpg", "Apple", "iPhone 12", 4.2, 0, 0, "", 1, {}},
        {"apple-focus-range.jpg",
         "Apple",
         "iPhone 6 Plus",
         4.15,
         29,
         (0.305 + 0.387) / 2,
         "Exif.Apple.FocusDistanceRange",
         1,
         {}},
        {"canon-moved-note.jpg",
         "Canon",
         "Canon EOS 5D Mark II",
         50,
         0,
         0,
         "",
         1,
         {{"Exif.CanonFi.FocusDistanceUpper", "26727 / 29300 cm", // the editor's name
           "the maker note fails its own checks: its camera settings give their size as "
           "26995 bytes, not 46"}}},
        {"canon-unknown-lens.jpg",
         "Canon",
         "Canon EOS 5D Mark II",
         50,
         0,
         0,
         "",
         1,
         {{"Exif.CanonFi.FocusDistanceUpper", "350 / 250 cm",
           "the maker note fails its own checks: its lens number 24899 is no known lens"}}},
        {"sony-subject.jpg", "SONY", "ILCE-7", 35, 35, 2.5, "Exif.Photo.SubjectDistance", 1, {}},
        {"padded-names.jpg", "HTC", "HTC One", 3.82, 28, 0, "", 1, {}},
        {"implausible.jpg",
         "Brand",
         "Cam",
         0,
         28,
         0,
         "",
         1,
         {{"Exif.Photo.FocalLength", "6000/1", "above 5000 mm"},
          {"Exif.Image.Orientation", "9", "not an orientation from 1 to 8"},
          {"Exif.Photo.SubjectDistance", "20000/1", "beyond 10 km"},
          {"Xmp.aux.ApproximateFocusDistance", "-3", "not above 0 m"}}},
        {"crop-mismatch.jpg",
         "Brand",
         "Cam",
         50,
         0,
         0,
         "",
         3,
         {{"Exif.Photo.FocalLengthIn35mmFilm", "2",
           "gives a sensor diagonal of 1082 mm, not 1 to 100 mm"},
          {"Exif.Photo.SubjectDistance", "1/0", "divided by zero"}}},
        {"no-metadata.jpg", "", "", 0, 0, 0, "", 1, {}},
        {"xmp-only.jpg", "FUJIFILM", "FinePixS1Pro", 50, 75, 0, "", 1, {}},
    };
    return fixtures;
}

// Writes one line per ignored value in the form "key = value: reason". The expected side of the
// table test builds the same form by hand, so the two must change together.
std::string Ignored(const PhotoRecord& record) {
    std::string text;
    for (const IgnoredValue& value : record.ignored)
        text += value.key + " = " + value.value + ": " + value.reason + "\n";
    return text;
}

TEST(ReadPhoto, FixturesGiveTheirValues) {
    for (const Expected& e : Fixtures()) {
        // Adds the file name to each failure below, which would otherwise not say which row it
        // came from.
        SCOPED_TRACE(e.file);
        const ReadResult result = ReadPhotoFile(kPhotos / e.file);
        // An assertion here ends the whole test, so the rows after a file that cannot be read are
        // not looked at.
        ASSERT_EQ(result.failure, ReadFailure::None) << result.message;
        const PhotoRecord& r = result.record;
        EXPECT_EQ(r.mimeType, "image/jpeg");
        // The table has no column for this: a row without a maker stands for a file without
        // metadata. A fixture that has metadata but no maker would need one.
        EXPECT_EQ(r.hasMetadata, *e.maker != '\0');
        EXPECT_EQ(r.maker, e.maker);
        EXPECT_EQ(r.model, e.model);
        // Compared exactly, without a tolerance, so the number in the table must be the very
        // double the reader produces. An absent value counts as 0.
        EXPECT_EQ(r.focalLength.value_or(0), e.focalLength);
        EXPECT_EQ(r.focalLength35.value_or(0), e.focalLength35);
        // The tolerance covers rounded table entries such as 3.16227766, the square root of 10 cut
        // to eight decimals.
        EXPECT_NEAR(r.distance ? r.distance->metres : 0, e.distance, 1e-6);
        EXPECT_EQ(r.distance ? r.distance->key : "", e.distanceKey);
        EXPECT_EQ(r.orientation, e.orientation);
        // The fixtures in the table are all pictures of 24 by 16 pixels, so the size is fixed here
        // instead of being a column.
        EXPECT_EQ(r.pixelWidth, 24);
        EXPECT_EQ(r.pixelHeight, 16);
        std::string expectedIgnored;
        for (const auto& [key, value, reason] : e.ignored)
            expectedIgnored += std::string(key) + " = " + value + ": " + reason + "\n";
        EXPECT_EQ(Ignored(r), expectedIgnored);
    }
}

// Distances in a unit that differs by model, or in a maker note the metadata library cannot
// decode, are named, never read; a distance read makes them moot.
TEST(ReadPhoto, DistancesThatCannotBeReadAreNamed) {
    // Each list must match in full. For casio-distance.jpg and canon-range.jpg a distance is read,
    // so nothing may be named as unread.
    const struct {
        const char* file;
        std::vector<std::string> unread;
    } cases[] = {
        {"canon-second-record.jpg", {"Exif.CanonSi.SubjectDistance"}},
        {"apple-maker-note.jpg", {}}, // read: it records no range
        {"casio-distance.jpg", {}},
        {"canon-range.jpg", {}},
    };
    for (const auto& c : cases) {
        const PhotoRecord r = ReadPhotoFile(kPhotos / c.file).record;
        EXPECT_EQ(r.unreadDistances, c.unread) << c.file;
    }
}

TEST(ReadPhoto, RangesKeepTheirEnds) {
    // The table test sees the middle of a range and its key; the two ends and the kind of source
    // are checked here.
    const PhotoRecord r = ReadPhotoFile(kPhotos / "canon-range.jpg").record;
    // Stops the test before the lines below look into an empty optional.
    ASSERT_TRUE(r.distance);
    EXPECT_EQ(r.distance->source, DistanceSource::CanonFocusRange);
    EXPECT_DOUBLE_EQ(r.distance->nearMetres, 2.5);
    EXPECT_DOUBLE_EQ(r.distance->farMetres, 3.5);
    const PhotoRecord apple = ReadPhotoFile(kPhotos / "apple-focus-range.jpg").record;
    ASSERT_TRUE(apple.distance);
    EXPECT_EQ(apple.distance->source, DistanceSource::AppleFocusRange);
    EXPECT_DOUBLE_EQ(apple.distance->nearMetres, 0.305);
    EXPECT_DOUBLE_EQ(apple.distance->farMetres, 0.387);
    EXPECT_EQ(r.lens, "EF50mm f/1.8 II");
    const PhotoRecord sony = ReadPhotoFile(kPhotos / "sony-subject.jpg").record;
    // The size the Exif data claims is kept apart from the decoded one: this picture has 24 by 16
    // pixels, yet its tags say 6000 by 4000.
    EXPECT_EQ(sony.exifWidth, 6000);
    EXPECT_EQ(sony.exifHeight, 4000);
}

// ExifTool's numbers (-n) for the tags read here, by ExifTool's group:name.
std::map<std::string, std::string> ExifToolValues(const std::filesystem::path& file) {
    // The options ask for JSON (-j), plain numbers (-n), the specific group in front of each name
    // (-G1) and repeated tags as well (-a). The path stands between single quotes for the shell,
    // so it must not contain one itself.
    const std::string command =
        std::string(QUORVEX_EXIFTOOL) +
        " -j -n -G1 -a -Make -Model -FocalLength -FocalLengthIn35mmFormat -FNumber -SubjectDistance"
        " -FocusDistanceUpper -FocusDistanceLower -FocusDistance -ObjectDistance"
        " -ApproximateFocusDistance -FocusDistanceRange -Warning"
        " -Orientation '" +
        file.string() + "'";
    // The pointer closes the pipe with pclose on each way out, which also waits for ExifTool to
    // end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::map<std::string, std::string> values;
    if (!pipe)
        return values;
    // Longer lines would arrive in pieces of at most 1023 characters. The parser below counts on a
    // pair fitting into one piece.
    char line[1024];
    while (std::fgets(line, sizeof line, pipe.get())) {
        // Lines of the form   "Group:Name": value,
        std::string s(line);
        // For the line "IFD0:Make": "Canon", indented by two spaces, open is 2 and colon is 12.
        // The name is the 9 characters from position 3, and the value starts at position 15, after
        // the quote, the colon and the space. Lines with only brackets have no quote and are
        // skipped.
        const std::size_t open = s.find('"'), colon = s.find("\": ");
        if (open == std::string::npos || colon == std::string::npos)
            continue;
        std::string value = s.substr(colon + 3);
        // Takes off the line end and the comma between pairs; the last pair has no comma.
        while (!value.empty() && (value.back() == '\n' || value.back() == ','))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"')
            value = value.substr(1, value.size() - 2);
        // A name that comes twice keeps its last value. Escapes inside JSON strings stay as
        // ExifTool printed them.
        values[s.substr(open + 1, colon - open - 1)] = value;
    }
    return values;
}

// Gives a number only if the whole text is one. The pair "0.305 0.387" stops at the space and
// gives nothing, which is why the Apple range is parsed separately below.
std::optional<double> Number(const std::map<std::string, std::string>& values,
                             const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(found->second.c_str(), &end);
    if (end == found->second.c_str() || *end != '\0')
        return std::nullopt;
    return number;
}

// Every value ExifTool finds for a tag read here is either the value taken, or listed as
// ignored, or a distance source after the one taken.
TEST(ReadPhoto, ExifToolReadsTheSameValues) {
    struct Field {
        const char* key;    // ours
        const char* oracle; // ExifTool's
    };
    // The order is the reader's order of preference, and the loop below relies on it: sources
    // before the one taken must be listed as ignored, sources after it are not examined. A new
    // distance source has to be entered at its proper rank.
    const Field distanceSources[] = {
        {"Exif.Photo.SubjectDistance", "ExifIFD:SubjectDistance"},
        {"Exif.CanonFi.FocusDistanceUpper", "Canon:FocusDistanceUpper"},
        {"Exif.NikonLd2.FocusDistance", "Nikon:FocusDistance"},
        {"Exif.OlympusFi.FocusDistance", "Olympus:FocusDistance"},
        {"Exif.Casio2.ObjectDistance", "Casio:ObjectDistance"},
        {"Exif.MinoltaCsNew.FocusDistance", "Minolta:FocusDistance"},
        {"Exif.Apple.FocusDistanceRange", "Apple:FocusDistanceRange"},
        {"Xmp.exif.SubjectDistance", "XMP-exif:SubjectDistance"},
        {"Xmp.aux.ApproximateFocusDistance", "XMP-aux:ApproximateFocusDistance"},
    };
    for (const Expected& e : Fixtures()) {
        SCOPED_TRACE(e.file);
        const PhotoRecord r = ReadPhotoFile(kPhotos / e.file).record;
        const auto oracle = ExifToolValues(kPhotos / e.file);
        // ExifTool's JSON names the source file even when the photo has no tags, so an empty map
        // means that the program did not run or its output was not understood.
        ASSERT_FALSE(oracle.empty()) << "ExifTool gave nothing";
        const auto listed = [&](const std::string& key) {
            return std::any_of(r.ignored.begin(), r.ignored.end(),
                               [&](const IgnoredValue& v) { return v.key == key; });
        };
        // If the reader has a value, ExifTool must have the same one. If the reader has none but
        // ExifTool does, the key must be among the ignored values. If neither has one, there is
        // nothing to compare.
        const auto check = [&](const std::optional<double>& ours, const char* key,
                               const char* theirs) {
            if (ours) {
                // A value ExifTool lacks becomes NAN, and no difference from NAN is within the
                // tolerance, so a value the reader made up fails.
                EXPECT_NEAR(*ours, Number(oracle, theirs).value_or(NAN), 1e-9) << key;
            } else if (oracle.count(theirs)) {
                EXPECT_TRUE(listed(key)) << key << " is neither taken nor listed";
            }
        };
        // Exif's, else XMP's copy.
        const auto either = [&](const char* exif, const char* xmp) {
            // Falls back to the XMP name even when that is missing too; the lookups that follow
            // then treat the value as absent.
            return oracle.count(exif) ? exif : xmp;
        };
        const auto text = [&](const char* key) { return oracle.count(key) ? oracle.at(key) : ""; };
        EXPECT_EQ(r.maker, text(either("IFD0:Make", "XMP-tiff:Make")));
        EXPECT_EQ(r.model, text(either("IFD0:Model", "XMP-tiff:Model")));
        check(r.focalLength, "Exif.Photo.FocalLength",
              either("ExifIFD:FocalLength", "XMP-exif:FocalLength"));
        check(r.focalLength35, "Exif.Photo.FocalLengthIn35mmFilm",
              either("ExifIFD:FocalLengthIn35mmFormat", "XMP-exif:FocalLengthIn35mmFormat"));
        check(r.fNumber, "Exif.Photo.FNumber", either("ExifIFD:FNumber", "XMP-exif:FNumber"));
        // The record cannot tell a stored 1 from no orientation at all, so a 1 is compared only
        // when ExifTool found the tag. An ignored orientation is passed as no value:
        // implausible.jpg has 1 in the record and 9 in the file, and comparing those would fail
        // although the 9 was rightly listed.
        if (r.orientation != 1 || oracle.count("IFD0:Orientation"))
            check(listed("Exif.Image.Orientation") ? std::nullopt
                                                   : std::optional<double>(r.orientation),
                  "Exif.Image.Orientation", "IFD0:Orientation");
        // Set once the loop meets the source the record names.
        bool taken = false;
        for (const Field& source : distanceSources) {
            // Skips what ExifTool did not find, and everything ranked below the source already
            // taken.
            if (taken || !oracle.count(source.oracle))
                continue;
            if (r.distance && r.distance->key == source.key) {
                taken = true;
                double theirs = Number(oracle, source.oracle).value_or(NAN);
                // The reader gives the middle of Canon's range while ExifTool gives the two ends:
                // (3.5 + 2.5) / 2 = 3.0. The key is compared as a string, because comparing two
                // character pointers would compare addresses.
                if (source.key == std::string("Exif.CanonFi.FocusDistanceUpper"))
                    theirs =
                        (theirs + Number(oracle, "Canon:FocusDistanceLower").value_or(NAN)) / 2;
                if (source.key == std::string("Exif.Apple.FocusDistanceRange")) {
                    // "near far", as ExifTool prints the pair.
                    double nearEnd = NAN, farEnd = NAN;
                    // If the text is not a pair, an end stays NAN and the comparison below fails.
                    std::sscanf(oracle.at(source.oracle).c_str(), "%lf %lf", &nearEnd, &farEnd);
                    theirs = (nearEnd + farEnd) / 2;
                }
                EXPECT_NEAR(r.distance->metres, theirs, 1e-6) << source.key;
            } else {
                // ExifTool names Canon's second record, which is never read, as the first.
                const bool secondCanonRecord =
                    source.key == std::string("Exif.CanonFi.FocusDistanceUpper") &&
                    r.unreadDistances == std::vector<std::string>{"Exif.CanonSi.SubjectDistance"};
                EXPECT_TRUE(listed(source.key) || secondCanonRecord)
                    << source.key << " is neither taken nor listed";
            }
        }
        // Fails when the record has a distance from a source ExifTool did not report, or from one
        // missing in the table above.
        EXPECT_EQ(taken, r.distance.has_value());
    }
}

// A maker note an editor moved without its offsets: ExifTool sees the move; the values the
// metadata library reads at the old offsets (here a focus range whose near end lies beyond its
// far end, and no known lens) are never used.
TEST(ReadPhoto, AMovedMakerNoteGivesNoValues) {
    const auto oracle = ExifToolValues(kPhotos / "canon-moved-note.jpg");
    // Confirms first that the fixture is still broken in the intended way; without the warning the
    // checks below would prove nothing about a moved note.
    ASSERT_TRUE(oracle.count("ExifTool:Warning"));
    EXPECT_NE(oracle.at("ExifTool:Warning").find("incorrect maker notes offsets"),
              std::string::npos);
    const PhotoRecord r = ReadPhotoFile(kPhotos / "canon-moved-note.jpg").record;
    EXPECT_FALSE(r.distance);
    // The same words end the reason in the fixture table, after "the maker note fails its own
    // checks: ".
    EXPECT_EQ(r.makerNoteFault, "its camera settings give their size as 26995 bytes, not 46");
    // Two intact Canon notes must raise no fault, so a check that rejected every note would be
    // noticed here.
    EXPECT_TRUE(ReadPhotoFile(kPhotos / "canon-range.jpg").record.makerNoteFault.empty());
    EXPECT_TRUE(ReadPhotoFile(kPhotos / "canon-second-record.jpg").record.makerNoteFault.empty());
}

TEST(ReadPhoto, FilesThatAreNoPhotosAreRefusedWithAReason) {
    // The kind of failure and the exact sentence are both fixed, so rewording a message means
    // changing this table.
    const struct {
        const char* file;
        ReadFailure failure;
        const char* message;
    } cases[] = {
        {"truncated.jpg", ReadFailure::Corrupt,
         "It is damaged or incomplete: its metadata cannot be read."},
        {"not-a-photo.jpg", ReadFailure::NotAnImage, "It is not a photo of a known type."},
        {"../hostile-photos/riff-heap-corruption.fuzzed", ReadFailure::Video,
         "It is a video, not a photo."},
        {"no-such-file.jpg", ReadFailure::CannotOpen, "The file does not exist (any more)."},
        {".", ReadFailure::NotARegularFile, "It is a folder, not a photo."},
    };
    for (const auto& c : cases) {
        const ReadResult result = ReadPhotoFile(kPhotos / c.file);
        EXPECT_EQ(result.failure, c.failure) << c.file;
        EXPECT_EQ(result.message, c.message) << c.file;
    }
}

// A part the metadata library gives up on does not lose the rest; a raw file of which nothing
// could be read does not pass for a photo without a camera.
TEST(ReadPhoto, WhatCannotBeReadIsListedBesideWhatCould) {
    const ReadResult icc = ReadPhotoFile(kPhotos / "bad-icc.jpg");
    ASSERT_EQ(icc.failure, ReadFailure::None) << icc.message;
    EXPECT_TRUE(icc.record.hasMetadata);
    EXPECT_EQ(icc.record.maker, "Canon");
    EXPECT_EQ(icc.record.model, "Canon EOS 5D Mark II");
    EXPECT_EQ(icc.record.focalLength.value_or(0), 50);
    // Comparing the whole list also shows that the broken profile is reported once and that
    // nothing else was lost.
    EXPECT_EQ(icc.record.unread, std::vector<std::string>{"Not a valid ICC Profile"});

    const ReadResult raw = ReadPhotoFile(kPhotos / "empty.cr3");
    // Reading succeeds although no metadata was found. What sets this file apart from
    // no-metadata.jpg, checked last, is the entry in the unread list.
    ASSERT_EQ(raw.failure, ReadFailure::None) << raw.message;
    EXPECT_EQ(raw.record.mimeType, "image/x-canon-cr3");
    EXPECT_FALSE(raw.record.hasMetadata);
    EXPECT_EQ(raw.record.unread,
              std::vector<std::string>{"the metadata of this raw file, which Quorvex cannot read"});

    const ReadResult plain = ReadPhotoFile(kPhotos / "no-metadata.jpg");
    EXPECT_TRUE(plain.record.unread.empty());
}

// HEICs whose Exif the metadata library does not reach (where libheif stores it, and behind an
// ICC profile it refuses) give the values ExifTool reads.
TEST(ReadPhoto, HeicExifIsReadWhereTheMetadataLibraryMissesIt) {
    for (const char* file : {"phone.heic", "bad-icc.heic"}) {
        SCOPED_TRACE(file);
        const ReadResult result = ReadPhotoFile(kPhotos / file);
        ASSERT_EQ(result.failure, ReadFailure::None) << result.message;
        const PhotoRecord& r = result.record;
        const auto oracle = ExifToolValues(kPhotos / file);
        EXPECT_EQ(r.mimeType, "image/heic");
        EXPECT_TRUE(r.hasMetadata);
        EXPECT_EQ(r.maker, oracle.at("IFD0:Make"));
        EXPECT_EQ(r.model, oracle.at("IFD0:Model"));
        // The two fallbacks differ on purpose: if both sides lacked the value, 0 against -1 would
        // still fail instead of passing as equal.
        EXPECT_NEAR(r.focalLength.value_or(0), Number(oracle, "ExifIFD:FocalLength").value_or(-1),
                    1e-9);
        EXPECT_NEAR(r.focalLength35.value_or(0),
                    Number(oracle, "ExifIFD:FocalLengthIn35mmFormat").value_or(-1), 1e-9);
        EXPECT_EQ(r.pixelWidth, 24);
        EXPECT_EQ(r.pixelHeight, 16);
        // Only the file with the refused profile may report an unread part, and its Exif values
        // must be there all the same.
        EXPECT_EQ(r.unread, file == std::string("bad-icc.heic")
                                ? std::vector<std::string>{"Not a valid ICC Profile"}
                                : std::vector<std::string>{});
    }
}

TEST(ReadPhoto, HeicIsReadAsAnImage) {
    const ReadResult result = ReadPhotoFile(kPhotos / "blank.heic");
    ASSERT_EQ(result.failure, ReadFailure::None) << result.message;
    EXPECT_TRUE(result.record.mimeType.starts_with("image/")) << result.record.mimeType;
}

TEST(ReadPhoto, LargestPreviewIsTheBiggestEmbeddedImage) {
    // The photo itself has 24 by 16 pixels, so a size of 8 by 6 shows that the embedded thumbnail
    // was returned and not the main picture.
    const std::optional<Preview> thumbnail = LargestPreview(kPhotos / "canon-range.jpg");
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->mimeType, "image/jpeg");
    EXPECT_EQ(thumbnail->width, 8);
    EXPECT_EQ(thumbnail->height, 6);
    // FF D8 is the marker each JPEG stream starts with, so the bytes can be handed to a decoder as
    // they are.
    EXPECT_TRUE(thumbnail->bytes.starts_with("\xFF\xD8"));
    const std::optional<Preview> page = LargestPreview(kPhotos / "two-pages.tif");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 24);
    EXPECT_EQ(page->height, 16);
    // Neither a photo without an embedded picture nor a video gives a preview; both come back as
    // an empty optional.
    EXPECT_FALSE(LargestPreview(kPhotos / "no-metadata.jpg"));
    EXPECT_FALSE(LargestPreview(kPhotos / "../hostile-photos/riff-heap-corruption.fuzzed"));
}

TEST(ReadPhoto, LensDatabaseKnowsCropFactorsOfExactNames) {
    const std::optional<double> crop = LensDatabaseCropFactor("Canon", "Canon EOS 5D Mark II");
    ASSERT_TRUE(crop);
    EXPECT_DOUBLE_EQ(*crop, 1.0);
    const std::optional<double> nikon = LensDatabaseCropFactor("NIKON CORPORATION", "NIKON D7000");
    ASSERT_TRUE(nikon);
    // The tolerance accepts factors from 1.45 to 1.55, as the database may hold a more exact
    // figure than 1.5.
    EXPECT_NEAR(*nikon, 1.5, 0.05);
    // A shortened model name must find nothing, rather than the nearest camera with its possibly
    // different sensor.
    EXPECT_FALSE(LensDatabaseCropFactor("Canon", "EOS 5D Mark"));
    EXPECT_FALSE(LensDatabaseCropFactor("", ""));
}

} // namespace
} // namespace quorvex::photo

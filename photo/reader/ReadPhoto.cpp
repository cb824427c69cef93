// Reading a photo: the checks that come before the metadata library sees any byte, the reading
// itself, and the copying of the few values the calculator needs into a PhotoRecord.
//
// Data flow: path (CheckedFile: a regular file) or bytes -> the library's image of a known type
// (ReadWith), refused when it is a video -> readMetadata -> Collect (one pass over the Exif and
// XMP data), Apple's undecoded maker note (AppleMakerNote.cpp) and the maker note's own checks
// (MakerNoteChecks.cpp) -> the decoders of PhotoValues.h -> PhotoRecord.

#include "ReadPhoto.h"
#include "AppleMakerNote.h"
#include "CheckedFile.h"
#include "ExivSession.h"
#include "ExivValues.h"
#include "HeifExif.h"
#include "LensFacts.h"
#include "MakerNoteChecks.h"
#include "PhotoValues.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace quorvex::photo {

namespace {

// The keys read from a photo, in the order distances are tried where they are distances.
enum Tag : std::size_t {
    Make,
    Model,
    LensModel,
    FocalLength,
    FocalLength35,
    FNumber,
    // What XMP has where Exif was stripped: the camera and its focal lengths.
    XmpMake,
    XmpModel,
    XmpFocalLength,
    XmpFocalLength35,
    XmpFNumber,
    Orientation,
    PixelX,
    PixelY,
    SubjectDistance,
    CanonUpper,
    CanonLower,
    NikonLd2,
    NikonLd3,
    NikonLd4,
    OlympusFocus,
    CasioObject,
    Casio2Object,
    MinoltaFocus,
    AppleFocusRange, // read from the undecoded note by AppleMakerNote.cpp
    XmpSubjectDistance,
    XmpApproximateFocus,
    // Distances recorded in units that differ by model or are not documented: never read.
    CanonSecondRecord,
    NikonManualFocus1,
    NikonManualFocus3,
    OlympusManualFocus,
    MakerNote,
    TagCount
};

constexpr std::array<const char*, TagCount> kKeys = {
    "Exif.Image.Make",
    "Exif.Image.Model",
    "Exif.Photo.LensModel",
    "Exif.Photo.FocalLength",
    "Exif.Photo.FocalLengthIn35mmFilm",
    "Exif.Photo.FNumber",
    "Xmp.tiff.Make",
    "Xmp.tiff.Model",
    "Xmp.exif.FocalLength",
    "Xmp.exif.FocalLengthIn35mmFilm",
    "Xmp.exif.FNumber",
    "Exif.Image.Orientation",
    "Exif.Photo.PixelXDimension",
    "Exif.Photo.PixelYDimension",
    "Exif.Photo.SubjectDistance",
    "Exif.CanonFi.FocusDistanceUpper",
    "Exif.CanonFi.FocusDistanceLower",
    "Exif.NikonLd2.FocusDistance",
    "Exif.NikonLd3.FocusDistance",
    "Exif.NikonLd4.FocusDistance",
    "Exif.OlympusFi.FocusDistance",
    "Exif.Casio.ObjectDistance",
    "Exif.Casio2.ObjectDistance",
    "Exif.MinoltaCsNew.FocusDistance",
    "Exif.Apple.FocusDistanceRange",
    "Xmp.exif.SubjectDistance",
    "Xmp.aux.ApproximateFocusDistance",
    "Exif.CanonSi.SubjectDistance",
    "Exif.Nikon1.FocusDistance",
    "Exif.Nikon3.FocusDistance",
    "Exif.Olympus.FocusDistance",
    "Exif.Photo.MakerNote",
};

using Tags = std::array<std::optional<TagValue>, TagCount>;

// One pass over the metadata; the first of repeated keys counts. Looking keys up one by one
// would need keys this version of the library may not know.
template <typename Data> void Collect(const Data& data, Tags& tags) {
    for (const auto& datum : data) {
        const std::string key = datum.key();
        for (std::size_t i = 0; i < TagCount; ++i) {
            if (!tags[i] && key == kKeys[i])
                tags[i] = ToTagValue(datum.value());
        }
    }
}

void Ignore(PhotoRecord& record, Tag tag, const Tags& tags, std::string reason) {
    record.ignored.push_back({kKeys[tag], ShortForm(tags[tag]->text), std::move(reason)});
}

long WholeNumber(const std::optional<TagValue>& value) {
    if (!value || value->kind != TagValue::Kind::Number || value->numbers.empty())
        return 0;
    const Quotient& q = value->numbers.front();
    return q.denominator == 1 && q.numerator > 0 && q.numerator < 1e9
               ? static_cast<long>(q.numerator)
               : 0;
}

// Canon's centimetres as the camera wrote them: 16 bits, read signed by the library.
std::string CanonCentimetres(const TagValue& value) {
    if (value.kind != TagValue::Kind::Number || value.numbers.empty() ||
        value.numbers.front().denominator != 1 || std::fabs(value.numbers.front().numerator) > 1e9)
        return value.text;
    return std::to_string(static_cast<long>(value.numbers.front().numerator) & 0xFFFF);
}

// The first source, in the documented order, that gives a believable distance; the sources
// before it are listed with their reasons. Without one, the distances recorded in a form that
// cannot be read are named.
void TakeDistance(PhotoRecord& record, const Tags& tags,
                  const std::optional<MakerNoteFault>& fault) {
    struct Candidate {
        Tag tag;
        DistanceSource source;
        DistanceReading reading;
        std::string shown;
    };
    std::vector<Candidate> candidates;
    const auto single = [&](Tag tag, DistanceSource source,
                            DistanceReading (*decode)(const TagValue&)) {
        if (tags[tag])
            candidates.push_back({tag, source, decode(*tags[tag]), tags[tag]->text});
    };
    single(SubjectDistance, DistanceSource::ExifSubjectDistance, DecodeExifSubjectDistance);
    if (tags[CanonUpper] && tags[CanonLower])
        candidates.push_back({CanonUpper, DistanceSource::CanonFocusRange,
                              DecodeCanonFocusRange(*tags[CanonUpper], *tags[CanonLower]),
                              CanonCentimetres(*tags[CanonUpper]) + " / " +
                                  CanonCentimetres(*tags[CanonLower]) + " cm"});
    // A camera writes one version of Nikon's lens data.
    for (Tag nikon : {NikonLd2, NikonLd3, NikonLd4}) {
        if (tags[nikon]) {
            single(nikon, DistanceSource::NikonLensData, DecodeNikonFocusDistance);
            break;
        }
    }
    single(OlympusFocus, DistanceSource::OlympusFocusInfo, DecodeOlympusFocusDistance);
    single(CasioObject, DistanceSource::CasioObjectDistance, DecodeCasioObjectDistance);
    single(Casio2Object, DistanceSource::CasioObjectDistance, DecodeCasioObjectDistance);
    single(MinoltaFocus, DistanceSource::MinoltaFocusDistance, DecodeMinoltaFocusDistance);
    single(AppleFocusRange, DistanceSource::AppleFocusRange, DecodeAppleFocusRange);
    single(XmpSubjectDistance, DistanceSource::XmpSubjectDistance, DecodeXmpDistance);
    single(XmpApproximateFocus, DistanceSource::XmpApproximateFocus, DecodeXmpDistance);
    for (Candidate& c : candidates) {
        // A value of a maker note that fails its own checks is the bytes at the wrong place.
        if (fault && std::string_view(kKeys[c.tag]).starts_with(fault->keyPrefix))
            c.reading = {std::nullopt, 0, 0,
                         "the maker note fails its own checks: " + fault->reason};
        if (c.reading.metres) {
            record.distance = Distance{*c.reading.metres, c.reading.nearMetres, c.reading.farMetres,
                                       c.source, kKeys[c.tag]};
            return;
        }
        record.ignored.push_back({kKeys[c.tag], ShortForm(c.shown), c.reading.reason});
    }
    for (Tag unreadable :
         {CanonSecondRecord, NikonManualFocus1, NikonManualFocus3, OlympusManualFocus}) {
        if (tags[unreadable])
            record.unreadDistances.push_back(kKeys[unreadable]);
    }
    // Leica's maker note holds a focus distance the metadata library cannot decode.
    if (tags[MakerNote] && tags[Make] &&
        StartsWithIgnoringCase(CleanText(tags[Make]->text), "Leica"))
        record.unreadDistances.push_back("Leica maker note");
}

// XMP writes numbers as text ("50/1"); as a number where it is one, for the decoders of Exif's.
TagValue XmpNumber(TagValue value) {
    if (value.kind != TagValue::Kind::Text)
        return value;
    if (const std::optional<Quotient> number = ParseXmpNumber(value.text)) {
        value.kind = TagValue::Kind::Number;
        value.numbers = {*number};
    }
    return value;
}

// The Exif tag where the photo has it, else its XMP copy.
Tag ExifOrXmp(const Tags& tags, Tag exif, Tag xmp) {
    return tags[exif] || !tags[xmp] ? exif : xmp;
}

// The value of Exif's tag, else of its XMP copy, decoded into `into` or listed as ignored.
template <typename Decoder>
void Take(PhotoRecord& record, const Tags& tags, Tag exif, Tag xmp, std::optional<double>& into,
          Decoder decode) {
    const Tag tag = ExifOrXmp(tags, exif, xmp);
    if (!tags[tag])
        return;
    const Reading reading = decode(*tags[tag]);
    if (reading.value)
        into = reading.value;
    else
        Ignore(record, tag, tags, reading.reason);
}

PhotoRecord Decode(Tags tags, const std::optional<MakerNoteFault>& fault) {
    PhotoRecord record;
    if (fault)
        record.makerNoteFault = fault->reason;
    for (Tag xmp : {XmpFocalLength, XmpFocalLength35, XmpFNumber}) {
        if (tags[xmp])
            tags[xmp] = XmpNumber(*tags[xmp]);
    }
    const auto text = [&](Tag tag) { return tags[tag] ? CleanText(tags[tag]->text) : ""; };
    record.maker = text(ExifOrXmp(tags, Make, XmpMake));
    record.model = text(ExifOrXmp(tags, Model, XmpModel));
    record.lens = text(LensModel);
    Take(record, tags, FocalLength, XmpFocalLength, record.focalLength, DecodeFocalLength);
    Take(record, tags, FocalLength35, XmpFocalLength35, record.focalLength35,
         [&](const TagValue& value) { return DecodeFocalLength35(value, record.focalLength); });
    Take(record, tags, FNumber, XmpFNumber, record.fNumber, DecodeFNumber);
    if (tags[Orientation]) {
        const Reading orientation = DecodeOrientation(*tags[Orientation]);
        if (orientation.value)
            record.orientation = static_cast<int>(*orientation.value);
        else
            Ignore(record, Orientation, tags, orientation.reason);
    }
    record.exifWidth = WholeNumber(tags[PixelX]);
    record.exifHeight = WholeNumber(tags[PixelY]);
    TakeDistance(record, tags, fault);
    return record;
}

// Apple's maker note, which the metadata library leaves undecoded, in the photo of an Apple
// device: its focus distance range.
void ReadAppleNote(const Exiv2::ExifData& exif, Tags& tags) {
    const auto note = exif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"));
    if (note == exif.end() || !tags[Make] ||
        !StartsWithIgnoringCase(CleanText(tags[Make]->text), "Apple"))
        return;
    std::vector<Exiv2::byte> bytes(note->size());
    if (bytes.empty())
        return;
    note->copy(bytes.data(), Exiv2::invalidByteOrder);
    tags[AppleFocusRange] = AppleFocusDistanceRange(bytes.data(), bytes.size());
}

ReadResult Failure(ReadFailure failure, std::string message) {
    ReadResult result;
    result.failure = failure;
    result.message = std::move(message);
    return result;
}

// Raw files, as the metadata library names their types; they always carry metadata.
bool IsRawType(const std::string& mimeType) {
    return mimeType.starts_with("image/x-");
}

bool IsHeifType(const std::string& mimeType) {
    return mimeType == "image/heic" || mimeType == "image/heif" || mimeType == "image/avif";
}

// The Exif of an HEIF file as libheif finds it, decoded by the metadata library (empty when
// there is none), and the primary image's size as libheif gives it, cropped and turned as it
// is shown: the metadata library gives the coded size, a grid of 64-pixel tiles.
Exiv2::ExifData ExifThroughLibheif(Exiv2::Image& image, PhotoRecord& record) {
    Exiv2::BasicIo& io = image.io();
    if (io.open() != 0)
        return {};
    struct Closer {
        Exiv2::BasicIo& io;
        ~Closer() {
            io.munmap();
            io.close();
        }
    } closer{io};
    const std::size_t size = io.size();
    const Exiv2::byte* bytes = io.mmap();
    const std::optional<HeifExif> heif = bytes ? ReadHeifExif(bytes, size) : std::nullopt;
    if (!heif)
        return {};
    if (heif->width > 0 && heif->height > 0) {
        record.pixelWidth = heif->width;
        record.pixelHeight = heif->height;
    }
    Exiv2::ExifData exif;
    try {
        if (!heif->tiff.empty())
            Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(heif->tiff.data()),
                                      static_cast<std::uint32_t>(heif->tiff.size()));
    } catch (const std::exception&) {
        exif.clear();
    }
    return exif;
}

// Reads an opened image; the type checks have been made. A failure in one part of the metadata
// (an ICC profile, a maker note) keeps what was read before it; only a file of which nothing
// could be read is damaged.
ReadResult ReadOpened(Exiv2::Image& image) {
    const std::string mimeType = image.mimeType();
    if (mimeType.starts_with("video/"))
        return Failure(ReadFailure::Video, "It is a video, not a photo.");
    std::optional<std::string> unread;
    try {
        image.readMetadata();
    } catch (const std::exception& error) {
        const std::string what = CleanText(error.what());
        unread = what.empty() ? "part of the metadata" : ShortForm(what);
    }
    try {
        ReadResult result;
        PhotoRecord& record = result.record;
        // ISO media files know their type only once read.
        record.mimeType = image.mimeType();
        record.pixelWidth = static_cast<long>(image.pixelWidth());
        record.pixelHeight = static_cast<long>(image.pixelHeight());
        Exiv2::ExifData heifExif;
        if (IsHeifType(record.mimeType))
            heifExif = ExifThroughLibheif(image, record);
        const Exiv2::ExifData& exif = image.exifData().empty() ? heifExif : image.exifData();
        const bool hasMetadata =
            !exif.empty() || !image.xmpData().empty() || !image.iptcData().empty();
        if (unread && !hasMetadata)
            return Failure(ReadFailure::Corrupt,
                           "It is damaged or incomplete: its metadata cannot be read.");
        Tags tags;
        Collect(exif, tags);
        Collect(image.xmpData(), tags);
        ReadAppleNote(exif, tags);
        PhotoRecord decoded = Decode(tags, FindMakerNoteFault(exif));
        decoded.hasMetadata = hasMetadata;
        decoded.mimeType = std::move(record.mimeType);
        decoded.pixelWidth = record.pixelWidth;
        decoded.pixelHeight = record.pixelHeight;
        ReadLensFacts(exif, decoded);
        record = std::move(decoded);
        if (unread)
            record.unread.push_back(*unread);
        if (!hasMetadata && IsRawType(record.mimeType))
            record.unread.push_back("the metadata of this raw file, which Quorvex cannot read");
        return result;
    } catch (const std::exception&) {
        return Failure(ReadFailure::Corrupt,
                       "It is damaged or incomplete: its metadata cannot be read.");
    }
}

// `open` gives the metadata library's image; it throws for an unknown type.
template <typename Open> ReadResult ReadWith(Open open) {
    const ReadResult unknown =
        Failure(ReadFailure::NotAnImage, "It is not a photo of a known type.");
    try {
        auto image = open();
        if (!image.get())
            return unknown;
        return ReadOpened(*image);
    } catch (const std::exception&) {
        return unknown;
    }
}

} // namespace

ReadResult ReadPhotoFile(const std::filesystem::path& file) {
    ExivSession::Begin();
    const CheckedFile checked = CheckedFile::Open(file);
    if (checked.Failure() != ReadFailure::None)
        return Failure(checked.Failure(), checked.Message());
    return ReadWith([&] { return Exiv2::ImageFactory::open(checked.PathForLibrary()); });
}

ReadResult ReadPhotoBytes(const unsigned char* data, std::size_t size) {
    ExivSession::Begin();
    if (size == 0)
        return Failure(ReadFailure::NotAnImage, "It is empty.");
    return ReadWith([&] { return Exiv2::ImageFactory::open(data, static_cast<long>(size)); });
}

} // namespace quorvex::photo

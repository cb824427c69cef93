// Exif data -> Canon's records' stated sizes against their sizes, the lens number against the
// metadata library's lens table -> the first check that fails.

#include "MakerNoteChecks.h"

#include "ExivValues.h"

#include <cstdint>

namespace quorvex::photo {

namespace {

struct CanonRecord {
    const char* group; // the metadata library's group of the record's values
    const char* name;
};
// The first component of a whole number, as stored.
std::optional<std::int64_t> Whole(const Exiv2::Exifdatum& datum) {
    const TagValue value = ToTagValue(datum.value());
    if (value.kind != TagValue::Kind::Number || value.numbers.size() != 1 ||
        value.numbers.front().denominator != 1)
        return std::nullopt;
    return static_cast<std::int64_t>(value.numbers.front().numerator);
}

// The records whose first value is their own size; the file information holds the focus range.
constexpr CanonRecord kCanonRecords[] = {
    {"CanonCs", "camera settings"},
    {"CanonSi", "shot information"},
    {"CanonFi", "file information"},
};

std::optional<std::string> CanonRecordFault(const Exiv2::ExifData& exif,
                                            const CanonRecord& record) {
    std::optional<std::int64_t> stated;
    std::size_t bytes = 0;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.groupName() != record.group)
            continue;
        bytes += datum.size();
        if (datum.tag() == 0)
            stated = Whole(datum);
    }
    // Stored as 16 bits, signed in some records.
    if (!stated || (*stated & 0xFFFF) == static_cast<std::int64_t>(bytes))
        return std::nullopt;
    *stated &= 0xFFFF;
    return "its " + std::string(record.name) + " give their size as " + std::to_string(*stated) +
           " bytes, not " + std::to_string(bytes);
}

// The library prints a lens number it does not know in brackets; 0 is no lens recorded.
std::optional<std::string> CanonLensFault(const Exiv2::ExifData& exif) {
    const auto lens = exif.findKey(Exiv2::ExifKey("Exif.CanonCs.LensType"));
    if (lens == exif.end())
        return std::nullopt;
    const std::optional<std::int64_t> number = Whole(*lens);
    if (!number || *number == 0 || lens->print(&exif) != "(" + std::to_string(*number) + ")")
        return std::nullopt;
    return "its lens number " + std::to_string(*number) + " is no known lens";
}

} // namespace

std::optional<MakerNoteFault> FindMakerNoteFault(const Exiv2::ExifData& exif) {
    for (const CanonRecord& record : kCanonRecords) {
        if (std::optional<std::string> fault = CanonRecordFault(exif, record))
            return MakerNoteFault{"Exif.Canon", std::move(*fault)};
    }
    if (std::optional<std::string> fault = CanonLensFault(exif))
        return MakerNoteFault{"Exif.Canon", std::move(*fault)};
    return std::nullopt;
}

} // namespace quorvex::photo

// Apple maker note bytes -> checked header -> TIFF header in place of the signature -> the
// metadata library's TIFF parser -> IFD0's tag 0x000c -> TagValue.
//
// The note is one IFD after a 14-byte header, its offsets counted from the note's first byte, as
// a TIFF file's are from its header: with the signature's first 8 bytes replaced by a TIFF
// header that points at offset 14, the note is a TIFF file, and nothing of it is parsed here.

#include "AppleMakerNote.h"

#include "ExivSession.h"
#include "ExivValues.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace quorvex::photo {

namespace {

constexpr std::array<unsigned char, 10> kSignature = {'A', 'p', 'p', 'l', 'e',
                                                      ' ', 'i', 'O', 'S', '\0'};
constexpr std::size_t kIfdOffset = 14; // signature, 2 bytes of version, 2 of byte order
constexpr std::uint16_t kFocusDistanceRange = 0x000c;
// Apple's notes are a few kilobytes; a larger one is no note of theirs.
constexpr std::size_t kLargestNote = 1 << 20;

} // namespace

std::optional<TagValue> AppleFocusDistanceRange(const unsigned char* note, std::size_t size) {
    ExivSession::Begin();
    if (!note || size <= kIfdOffset + 2 || size > kLargestNote ||
        !std::equal(kSignature.begin(), kSignature.end(), note))
        return std::nullopt;
    const bool bigEndian = note[12] == 'M' && note[13] == 'M';
    if (!bigEndian && !(note[12] == 'I' && note[13] == 'I'))
        return std::nullopt;
    std::vector<Exiv2::byte> tiff(note, note + size);
    const std::array<Exiv2::byte, 8> header =
        bigEndian ? std::array<Exiv2::byte, 8>{'M', 'M', 0, 42, 0, 0, 0, kIfdOffset}
                  : std::array<Exiv2::byte, 8>{'I', 'I', 42, 0, kIfdOffset, 0, 0, 0};
    std::copy(header.begin(), header.end(), tiff.begin());
    Exiv2::ExifData ifd;
    try {
        Exiv2::ExifParser::decode(ifd, tiff.data(), static_cast<std::uint32_t>(tiff.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const Exiv2::Exifdatum& datum : ifd) {
        // The parser keeps an entry that points outside the note, without its value.
        if (datum.groupName() == "Image" && datum.tag() == kFocusDistanceRange)
            return datum.count() == 0 ? std::nullopt : std::optional(ToTagValue(datum.value()));
    }
    return std::nullopt;
}

} // namespace quorvex::photo

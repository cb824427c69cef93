// ISO media: a box "ftyp" at the start, its major brand, then the compatible brands; any still
// image brand makes the file a photo, as a HEIC with "mif1" and "heic" is.

#include "FileKind.h"

#include <algorithm>
#include <array>

namespace quorvex::photohelper {
namespace {

constexpr std::array<std::string_view, 4> kHeifBrands = {"heic", "heix", "mif1", "avif"};
// Canon's CR3 raw files are ISO media too, and photos for the metadata library.
constexpr std::string_view kCanonRaw = "crx ";

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (char c : bytes.substr(0, 4))
        value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

TFileKind IsoMediaKind(std::string_view head) {
    const std::size_t boxSize = std::min<std::size_t>(BigEndian(head), head.size());
    bool photo = false;
    // The major brand at 8, the minor version at 12, the compatible brands from 16.
    for (std::size_t at = 8; at + 4 <= boxSize; at += at == 8 ? 8 : 4) {
        const std::string_view brand = head.substr(at, 4);
        if (brand == kCanonRaw)
            return TFileKind::Other;
        photo =
            photo || std::find(kHeifBrands.begin(), kHeifBrands.end(), brand) != kHeifBrands.end();
    }
    return photo ? TFileKind::HeifImage : TFileKind::Video;
}

} // namespace

TFileKind FileKindOf(std::string_view head) {
    if (head.size() >= 12 && head.substr(4, 4) == "ftyp")
        return IsoMediaKind(head);
    if (head.size() >= 12 && head.substr(0, 4) == "RIFF") {
        const std::string_view form = head.substr(8, 4);
        if (form == "AVI ")
            return TFileKind::Video;
        if (form == "WAVE")
            return TFileKind::Sound;
    }
    if (head.starts_with("\x1A\x45\xDF\xA3"))
        return TFileKind::Video; // Matroska and WebM
    return TFileKind::Other;
}

} // namespace quorvex::photohelper

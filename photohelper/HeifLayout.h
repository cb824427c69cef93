#pragma once
// What a HEIF file's item structure asks of its readers, counted from its boxes before any
// library reads them: the tiles its grid pictures are made of (each one a picture of its own
// that the decoder starts afresh: ten thousand take seconds) and the bytes of its XMP packets
// (parsed whole by the metadata library). A file past either limit is refused with a message.
//
// Data flow: the file's bytes -> its top-level boxes -> 'meta': the item infos (which items
// are XMP), the references (a grid's 'dimg' ones, to its tiles), the item locations (each XMP
// item's extents) -> THeifLayout -> HeifLayoutRefusal, a message or nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvex::photohelper {

// A grid the size of the largest picture the bound lets through, in the 512-pixel tiles phones
// write, is 1024 tiles.
inline constexpr std::uint64_t kMostHeifTiles = 1024;
// A camera's or an editor's XMP is a few kilobytes, an editor's history a few hundred.
inline constexpr std::uint64_t kMostXmpBytes = std::uint64_t(4) << 20;

struct THeifLayout {
    std::uint64_t tiles = 0;    // the references of every grid item to its tiles
    std::uint64_t xmpBytes = 0; // of every XMP item, its extents together
};

// Boxes that end early or overlap count as far as they go; the libraries refuse them later.
THeifLayout HeifLayoutOf(const unsigned char* data, std::size_t size);

// The user's message for a layout past a limit; nothing when it is within both.
std::optional<std::string> HeifLayoutRefusal(const THeifLayout& layout);

} // namespace quorvex::photohelper

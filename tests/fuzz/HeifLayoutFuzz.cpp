// Fuzz target for the count of a HEIF file's grid tiles and XMP bytes. Input: the file's bytes.
//
// Whatever the boxes claim, each tile counted is an id the file holds (two bytes at least), and
// each XMP extent counts at most the file's size for each extent entry the file holds (a few
// bytes each), so that no count runs longer than the file; a refusal comes exactly past a
// limit.

#include "FuzzSupport.h"
#include "HeifLayout.h"

using namespace quorvex::photohelper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const THeifLayout layout = HeifLayoutOf(data, size);
    if (layout.tiles > size / 2)
        quorvex::fuzz::Fail("more tiles than the file has ids for", input);
    // An extent counted is at least 4 bytes of the file, or the one of an item whose extents
    // have no fields, and counts at most the whole file.
    if (layout.xmpBytes > std::uint64_t(size) * (size / 4 + 1))
        quorvex::fuzz::Fail("more XMP bytes than the file's extents can give", input);
    const std::optional<std::string> refusal = HeifLayoutRefusal(layout);
    if (refusal.has_value() != (layout.tiles > kMostHeifTiles || layout.xmpBytes > kMostXmpBytes))
        quorvex::fuzz::Fail("a refusal other than the limits say", input);
    return 0;
}

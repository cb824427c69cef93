// ISO base media boxes: a 32-bit size and a type, a size of 1 followed by a 64-bit one, 0 up to
// the end of the enclosing box. Every read is checked against the box it is in, so no size a
// file gives is trusted beyond its bytes.

#include "HeifLayout.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace quorvex::photohelper {
namespace {

constexpr std::string_view kXmpContentType = "application/rdf+xml";

// Reads big-endian fields from [at, end); a read past the end fails and leaves `ok` false.
class TFields {
  public:
    TFields(const unsigned char* data, std::size_t at, std::size_t end)
        : data_(data), at_(at), end_(end) {}

    std::uint64_t Unsigned(std::size_t bytes) {
        if (!ok_ || bytes > end_ - at_) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value = value << 8 | data_[at_ + i];
        at_ += bytes;
        return value;
    }
    std::string_view Type() {
        if (!ok_ || end_ - at_ < 4) {
            ok_ = false;
            return {};
        }
        at_ += 4;
        return {reinterpret_cast<const char*>(data_ + at_ - 4), 4};
    }
    // A text ended by a zero byte, or by the box's end.
    std::string_view Text() {
        if (!ok_)
            return {};
        const auto* begin = data_ + at_;
        const auto* zero = std::find(begin, data_ + end_, 0);
        at_ = std::min(end_, std::size_t(zero - data_) + 1);
        return {reinterpret_cast<const char*>(begin), std::size_t(zero - begin)};
    }
    std::size_t At() const { return at_; }
    std::size_t End() const { return end_; }
    bool Ok() const { return ok_; }
    std::uint64_t Left() const { return ok_ ? end_ - at_ : 0; }

  private:
    const unsigned char* data_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

struct TBox {
    std::string_view type;
    std::size_t body = 0; // after the header
    std::size_t end = 0;
};

// The boxes in [at, end), in order, each handed to `visit`.
template <class Visit>
void ForEachBox(const unsigned char* data, std::size_t at, std::size_t end, Visit&& visit) {
    while (end - at >= 8) {
        TFields header(data, at, end);
        std::uint64_t size = header.Unsigned(4);
        const std::string_view type = header.Type();
        if (size == 1)
            size = header.Unsigned(8);
        else if (size == 0)
            size = end - at;
        if (!header.Ok() || size < header.At() - at || size > end - at)
            return;
        visit(TBox{type, header.At(), at + std::size_t(size)});
        at += std::size_t(size);
    }
}

struct TItems {
    std::set<std::uint32_t> xmp;
    std::uint64_t tiles = 0;
    std::uint64_t xmpBytes = 0;
    std::uint64_t fileSize = 0;
};

// 'infe' from version 2 on: the item's id, its protection, its type and name; a 'mime' item
// then names its content type. Earlier versions give no type.
void ReadItemInfo(const unsigned char* data, const TBox& box, TItems& items) {
    TFields fields(data, box.body, box.end);
    const std::uint64_t version = fields.Unsigned(1);
    fields.Unsigned(3);
    if (version < 2)
        return;
    const auto id = std::uint32_t(fields.Unsigned(version == 2 ? 2 : 4));
    fields.Unsigned(2);
    if (fields.Type() != "mime")
        return;
    fields.Text(); // the item's name
    if (fields.Text() == kXmpContentType && fields.Ok())
        items.xmp.insert(id);
}

void ReadItemInfos(const unsigned char* data, const TBox& box, TItems& items) {
    TFields fields(data, box.body, box.end);
    const std::uint64_t version = fields.Unsigned(1);
    fields.Unsigned(3);
    fields.Unsigned(version == 0 ? 2 : 4);
    if (!fields.Ok())
        return;
    ForEachBox(data, fields.At(), box.end, [&](const TBox& entry) {
        if (entry.type == "infe")
            ReadItemInfo(data, entry, items);
    });
}

// 'iref': references of one type each, from one item to a count of others; a grid's to its
// tiles are 'dimg'. A count beyond the box's bytes counts the ids there are.
void ReadReferences(const unsigned char* data, const TBox& box, TItems& items) {
    TFields fields(data, box.body, box.end);
    const std::size_t idBytes = fields.Unsigned(1) == 0 ? 2 : 4;
    fields.Unsigned(3);
    if (!fields.Ok())
        return;
    ForEachBox(data, fields.At(), box.end, [&](const TBox& reference) {
        if (reference.type != "dimg")
            return;
        TFields ids(data, reference.body, reference.end);
        ids.Unsigned(idBytes);
        const std::uint64_t count = ids.Unsigned(2);
        if (ids.Ok())
            items.tiles += std::min<std::uint64_t>(count, ids.Left() / idBytes);
    });
}

// 'iloc': for each item its extents, with field widths the box gives (0, 4 or 8 bytes); an
// extent of length 0 runs to the file's end.
std::uint64_t XmpBytesOf(const unsigned char* data, const TBox& box, const TItems& items) {
    TFields fields(data, box.body, box.end);
    const std::uint64_t version = fields.Unsigned(1);
    fields.Unsigned(3);
    const std::uint64_t sizes = fields.Unsigned(1);
    const std::uint64_t moreSizes = fields.Unsigned(1);
    const std::size_t offsetBytes = sizes >> 4, lengthBytes = sizes & 15,
                      baseBytes = moreSizes >> 4;
    const std::size_t indexBytes = version == 1 || version == 2 ? moreSizes & 15 : 0;
    const auto valid = [](std::size_t width) { return width == 0 || width == 4 || width == 8; };
    if (!valid(offsetBytes) || !valid(lengthBytes) || !valid(baseBytes) || !valid(indexBytes))
        return 0;
    // Extents of no bytes at all would be counted without reading: one each item.
    const bool emptyExtents = offsetBytes + lengthBytes + indexBytes == 0;
    const std::uint64_t count = fields.Unsigned(version < 2 ? 2 : 4);
    std::uint64_t bytes = 0;
    for (std::uint64_t i = 0; i < count && fields.Ok(); ++i) {
        const auto id = std::uint32_t(fields.Unsigned(version < 2 ? 2 : 4));
        if (version == 1 || version == 2)
            fields.Unsigned(2); // the construction method
        fields.Unsigned(2);     // the data reference
        fields.Unsigned(baseBytes);
        const std::uint64_t extents =
            std::min<std::uint64_t>(fields.Unsigned(2), emptyExtents ? 1 : 0xFFFF);
        for (std::uint64_t e = 0; e < extents && fields.Ok(); ++e) {
            fields.Unsigned(indexBytes);
            fields.Unsigned(offsetBytes);
            const std::uint64_t length = fields.Unsigned(lengthBytes);
            if (fields.Ok() && items.xmp.contains(id))
                bytes += length == 0 ? items.fileSize : std::min(length, items.fileSize);
        }
    }
    return bytes;
}

} // namespace

THeifLayout HeifLayoutOf(const unsigned char* data, std::size_t size) {
    TItems items;
    items.fileSize = size;
    ForEachBox(data, 0, size, [&](const TBox& top) {
        if (top.type != "meta")
            return;
        // A full box: its version and flags first. The locations are read once every item's
        // type is known, wherever the boxes stand.
        std::optional<TBox> locations;
        ForEachBox(data, std::min(top.body + 4, top.end), top.end, [&](const TBox& box) {
            if (box.type == "iinf")
                ReadItemInfos(data, box, items);
            else if (box.type == "iref")
                ReadReferences(data, box, items);
            else if (box.type == "iloc")
                locations = box;
        });
        if (locations && !items.xmp.empty())
            items.xmpBytes += XmpBytesOf(data, *locations, items);
    });
    return {items.tiles, items.xmpBytes};
}

std::optional<std::string> HeifLayoutRefusal(const THeifLayout& layout) {
    if (layout.tiles > kMostHeifTiles)
        return "Its picture is made of " + std::to_string(layout.tiles) +
               " tiles, and Quorvex reads HEIF photos of up to " + std::to_string(kMostHeifTiles) +
               " tiles.";
    if (layout.xmpBytes > kMostXmpBytes) {
        constexpr std::uint64_t kMb = 1 << 20;
        return "Its XMP metadata take " + std::to_string((layout.xmpBytes + kMb - 1) / kMb) +
               " MB, and Quorvex reads up to " + std::to_string(kMostXmpBytes / kMb) +
               " MB of them.";
    }
    return std::nullopt;
}

} // namespace quorvex::photohelper

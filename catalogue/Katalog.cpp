// Catalogue bytes -> row starts and the item count; a row index -> the row's bytes or its list
// item, found from its start when asked for.

#include "Katalog.h"

#include "CameraRow.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quorvex {
namespace {

// The end of the row that starts at `start`: its first break, or the end of the text. Rows are
// found by scanning, and this is the scan: the C library's memchr, over a window of a few rows
// at a time, so that neither break is looked for far beyond the row's end.
std::size_t RowEnd(std::string_view text, std::size_t start) {
    constexpr std::size_t kWindow = 256;
    for (std::size_t from = start; from < text.size(); from += kWindow) {
        const char* window = text.data() + from;
        const std::size_t size = std::min(kWindow, text.size() - from);
        const auto* lineFeed = static_cast<const char*>(std::memchr(window, '\n', size));
        const std::size_t before = lineFeed ? std::size_t(lineFeed - window) : size;
        if (const auto* carriageReturn =
                static_cast<const char*>(std::memchr(window, '\r', before)))
            return from + std::size_t(carriageReturn - window);
        if (lineFeed)
            return from + before;
    }
    return text.size();
}

// The start of the row after the break at `end`: CR LF is one break; LF CR is two.
std::size_t NextRowStart(std::string_view text, std::size_t end) {
    const std::size_t next = end + 1;
    return text[end] == '\r' && next < text.size() && text[next] == '\n' ? next + 1 : next;
}

} // namespace

bool IsBlankLike(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimBlankLike(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && IsBlankLike(s[begin]))
        ++begin;
    std::size_t end = s.size();
    while (end > begin && IsBlankLike(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

TKatalog ParseKatalog(std::string bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);

    TKatalog katalog;
    const std::string_view text = bytes;
    bool itemsEnded = false;
    std::size_t start = 0;
    while (start != text.size()) {
        if (katalog.rowCount_ % TKatalog::kRowsPerStart == 0)
            katalog.starts_.push_back(start);
        ++katalog.rowCount_;
        const std::size_t end = RowEnd(text, start);
        itemsEnded = itemsEnded || end == start;
        if (!itemsEnded)
            ++katalog.itemCount_;
        if (end == text.size())
            break;
        start = NextRowStart(text, end);
    }
    katalog.bytes_ = std::move(bytes);
    return katalog;
}

std::string_view TKatalog::Row(std::size_t index) const {
    if (index >= rowCount_)
        throw std::out_of_range("catalogue row index");
    const std::string_view text = bytes_;
    std::size_t start = starts_[index / kRowsPerStart];
    for (std::size_t skip = index % kRowsPerStart; skip > 0; --skip)
        start = NextRowStart(text, RowEnd(text, start));
    return text.substr(start, RowEnd(text, start) - start);
}

std::string TKatalog::Item(std::size_t index) const {
    return CameraRowItem(ItemRow(index));
}

std::string_view TKatalog::ItemRow(std::size_t index) const {
    if (index >= itemCount_ && index - itemCount_ < added_.size())
        return added_[index - itemCount_];
    return Row(index);
}

std::vector<std::string_view> TKatalog::ItemRows() const {
    std::vector<std::string_view> rows;
    rows.reserve(ItemCount());
    const std::string_view text = bytes_;
    std::size_t start = 0;
    for (std::size_t item = 0; item < itemCount_; ++item) {
        const std::size_t end = RowEnd(text, start);
        rows.push_back(text.substr(start, end - start));
        if (end < text.size())
            start = NextRowStart(text, end);
    }
    for (const std::string& added : added_)
        rows.push_back(added);
    return rows;
}

std::size_t TKatalog::AddItem(std::string_view name, long imageWidth, double sensorWidthMm) {
    added_.push_back(ComposeCameraRow(name, imageWidth, sensorWidthMm));
    return ItemCount() - 1;
}

} // namespace quorvex

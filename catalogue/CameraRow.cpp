// A catalogue row's bytes -> its name, item, image width and sensor width; a derived camera's
// numbers -> a row in the catalogue's form.

#include "CameraRow.h"

#include "Katalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace quorvex {

TCameraRowTexts SplitCameraRow(std::string_view row, std::string_view decimalSeparator) {
    TCameraRowTexts texts;
    std::string_view s = TrimBlankLike(row);

    // Drop the name.
    std::size_t blank = s.find(' ');
    // With no space found, s still holds the name, so the next search fails as well and complete
    // stays false.
    if (blank != std::string_view::npos)
        s = TrimBlankLike(s.substr(blank));

    blank = s.find(' ');
    // A row with one value, "Nikon_D90 4288", is incomplete: imageWidth stays empty and 4288 goes
    // to sensorWidth.
    texts.complete = blank != std::string_view::npos;
    if (texts.complete) {
        texts.imageWidth = std::string(s.substr(0, blank));
        s = TrimBlankLike(s.substr(blank));
    }

    texts.sensorWidth.reserve(s.size());
    for (char c : s) {
        if (c == ',')
            texts.sensorWidth += decimalSeparator;
        else
            texts.sensorWidth += c;
    }
    return texts;
}

std::string_view CameraRowName(std::string_view row) {
    const std::string_view trimmed = TrimBlankLike(row);
    const std::size_t blank = trimmed.find(' ');
    // The result views the caller's bytes, so it must not outlive them.
    return blank == std::string_view::npos ? std::string_view() : trimmed.substr(0, blank);
}

std::string CameraRowItem(std::string_view row) {
    const std::string_view trimmed = TrimBlankLike(row);
    const std::size_t blank = trimmed.find(' ');
    if (blank == std::string_view::npos)
        return {};
    // Trimming leaves no blank at either end, so the name before this space is never empty.
    return std::string(trimmed.substr(0, blank + 1));
}

long CameraRowImageWidth(std::string_view row) {
    const std::string text = SplitCameraRow(row, ",").imageWidth;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return 0; // a sign is no digit: "-1" has no width
    long width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    // Parsing stops at the first non-digit, so "4288px" gives 4288; a number too large for long
    // gives 0.
    return error == std::errc() ? width : 0;
}

std::string ComposeCameraRow(std::string_view name, long imageWidth, double sensorWidthMm) {
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), sensorWidthMm,
                                            std::chars_format::fixed, 2);
    // A width too long for the buffer becomes empty text, and such a row reads back as incomplete.
    std::string width(text.data(), error == std::errc() ? end : text.data());
    std::replace(width.begin(), width.end(), '.', ',');
    // A space inside name would shift the parts: SplitCameraRow would take the second word as the
    // image width.
    return std::string(name) + " " + std::to_string(imageWidth) + " " + width;
}

} // namespace quorvex

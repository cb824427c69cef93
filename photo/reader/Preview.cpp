// The largest preview embedded in a photo file, for files the window cannot decode itself
// (raw files) or whose first page is only a thumbnail (some TIFFs).
//
// Data flow: path -> the same checks as ReadPhotoFile (or bytes in memory) -> the metadata
// library's list of previews -> the one with the most pixels, copied out as encoded bytes.

#include "CheckedFile.h"
#include "ExivSession.h"
#include "ReadPhoto.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>

namespace quorvex::photo {

namespace {

// `open` gives the metadata library's image; it throws for an unknown type.
template <typename Open> std::optional<Preview> LargestOf(Open open) {
    try {
        auto image = open();
        if (!image.get() || image->mimeType().starts_with("video/"))
            return std::nullopt;
        image->readMetadata();
        const Exiv2::PreviewManager previews(*image);
        const Exiv2::PreviewPropertiesList list = previews.getPreviewProperties();
        const auto pixels = [](const Exiv2::PreviewProperties& p) {
            return static_cast<unsigned long long>(p.width_) * p.height_;
        };
        const auto largest =
            std::max_element(list.begin(), list.end(),
                             [&](const auto& a, const auto& b) { return pixels(a) < pixels(b); });
        if (largest == list.end())
            return std::nullopt;
        const Exiv2::PreviewImage picture = previews.getPreviewImage(*largest);
        Preview preview;
        preview.mimeType = picture.mimeType();
        preview.bytes.assign(reinterpret_cast<const char*>(picture.pData()), picture.size());
        preview.width = static_cast<long>(picture.width());
        preview.height = static_cast<long>(picture.height());
        if (preview.bytes.empty())
            return std::nullopt;
        return preview;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Preview> LargestPreview(const std::filesystem::path& file) {
    ExivSession::Begin();
    const CheckedFile checked = CheckedFile::Open(file);
    if (checked.Failure() != ReadFailure::None)
        return std::nullopt;
    return LargestOf([&] { return Exiv2::ImageFactory::open(checked.PathForLibrary()); });
}

std::optional<Preview> LargestPreviewBytes(const unsigned char* data, std::size_t size) {
    ExivSession::Begin();
    if (size == 0)
        return std::nullopt;
    return LargestOf([&] { return Exiv2::ImageFactory::open(data, static_cast<long>(size)); });
}

} // namespace quorvex::photo

// HEIF bytes -> libheif context -> primary image handle -> its first Exif item -> the TIFF
// structure after the item's leading offset (see HeifExif.h).
//
// libheif is loaded when the first HEIF file comes, not with the program: it brings four video
// codecs, whose loading costs more than reading a JPEG photo's metadata. Its declarations still
// type every call.

#include "HeifExif.h"

#include <libheif/heif.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace quorvex::photo {

namespace {

// An Exif item starts with a 4-byte big-endian count of the bytes before the TIFF header; the
// item's own framing, not Exif.
constexpr std::size_t kExifOffsetBytes = 4;
// Exif fits one JPEG segment of 64 KiB in every camera; an item far beyond that is no Exif.
constexpr std::size_t kLargestExif = 1 << 20;

// The libheif functions used here, from the library loaded once; all null when it is missing.
struct Libheif {
    template <class Function> void Find(Function*& function, const char* name) {
        function = module ? reinterpret_cast<Function*>(::dlsym(module, name)) : nullptr;
        complete = complete && function != nullptr;
    }
    Libheif() : module(::dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL)) {
        Find(heif_context_alloc, "heif_context_alloc");
        Find(heif_context_free, "heif_context_free");
        Find(heif_context_read_from_memory_without_copy,
             "heif_context_read_from_memory_without_copy");
        Find(heif_context_get_primary_image_handle, "heif_context_get_primary_image_handle");
        Find(heif_image_handle_release, "heif_image_handle_release");
        Find(heif_image_handle_get_width, "heif_image_handle_get_width");
        Find(heif_image_handle_get_height, "heif_image_handle_get_height");
        Find(heif_image_handle_get_list_of_metadata_block_IDs,
             "heif_image_handle_get_list_of_metadata_block_IDs");
        Find(heif_image_handle_get_metadata_size, "heif_image_handle_get_metadata_size");
        Find(heif_image_handle_get_metadata, "heif_image_handle_get_metadata");
    }
    void* module;
    bool complete = true;
    decltype(&::heif_context_alloc) heif_context_alloc;
    decltype(&::heif_context_free) heif_context_free;
    decltype(&::heif_context_read_from_memory_without_copy)
        heif_context_read_from_memory_without_copy;
    decltype(&::heif_context_get_primary_image_handle) heif_context_get_primary_image_handle;
    decltype(&::heif_image_handle_release) heif_image_handle_release;
    decltype(&::heif_image_handle_get_width) heif_image_handle_get_width;
    decltype(&::heif_image_handle_get_height) heif_image_handle_get_height;
    decltype(&::heif_image_handle_get_list_of_metadata_block_IDs)
        heif_image_handle_get_list_of_metadata_block_IDs;
    decltype(&::heif_image_handle_get_metadata_size) heif_image_handle_get_metadata_size;
    decltype(&::heif_image_handle_get_metadata) heif_image_handle_get_metadata;
};

} // namespace

std::optional<HeifExif> ReadHeifExif(const unsigned char* data, std::size_t size) {
    static const Libheif libheif;
    if (!libheif.complete)
        return std::nullopt;
    const auto& [module, complete, heif_context_alloc, heif_context_free,
                 heif_context_read_from_memory_without_copy, heif_context_get_primary_image_handle,
                 heif_image_handle_release, heif_image_handle_get_width,
                 heif_image_handle_get_height, heif_image_handle_get_list_of_metadata_block_IDs,
                 heif_image_handle_get_metadata_size, heif_image_handle_get_metadata] = libheif;
    const std::unique_ptr<heif_context, decltype(heif_context_free)> context(heif_context_alloc(),
                                                                             heif_context_free);
    if (!context || size == 0 ||
        heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr).code !=
            heif_error_Ok)
        return std::nullopt;
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok ||
        !primary)
        return std::nullopt;
    const std::unique_ptr<heif_image_handle, decltype(heif_image_handle_release)> handle(
        primary, heif_image_handle_release);
    HeifExif result;
    result.width = heif_image_handle_get_width(handle.get());
    result.height = heif_image_handle_get_height(handle.get());
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) != 1)
        return result;
    const std::size_t itemSize = heif_image_handle_get_metadata_size(handle.get(), id);
    if (itemSize <= kExifOffsetBytes || itemSize > kLargestExif)
        return result;
    std::vector<std::uint8_t> item(itemSize);
    if (heif_image_handle_get_metadata(handle.get(), id, item.data()).code != heif_error_Ok)
        return result;
    const std::size_t offset = (std::size_t{item[0]} << 24) | (std::size_t{item[1]} << 16) |
                               (std::size_t{item[2]} << 8) | std::size_t{item[3]};
    if (offset < itemSize - kExifOffsetBytes)
        result.tiff.assign(item.begin() + static_cast<std::ptrdiff_t>(kExifOffsetBytes + offset),
                           item.end());
    return result;
}

} // namespace quorvex::photo

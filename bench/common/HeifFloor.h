#pragma once
// The floor a HEIC's picture is measured against: libheif's full decode of the same file in this
// process, to RGBA, from the file read into memory.

#include "JpegFloor.h"

#include <libheif/heif.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace quorvex::bench {

inline void CheckHeif(heif_error error) {
    if (error.code != heif_error_Ok)
        throw std::runtime_error(std::string("libheif: ") + error.message);
}

// Milliseconds for libheif's full decode of the file at `path` to RGBA in this process, its
// reading into memory included.
inline double LibheifDecodeMs(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const std::string bytes = FileBytes(path);
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    CheckHeif(
        heif_context_read_from_memory_without_copy(context, bytes.data(), bytes.size(), nullptr));
    CheckHeif(heif_context_get_primary_image_handle(context, &handle));
    CheckHeif(heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                                nullptr));
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace quorvex::bench

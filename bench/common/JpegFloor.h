#pragma once
// The floor a photo's decoding is measured against: libjpeg-turbo decoding the same file in the
// benchmark's own process, from memory, at full size or reduced by DCT scaling, into rows of
// 0xffRRGGBB as the photo helper decodes it.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace quorvex::bench {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A decompressor of `jpeg` (which must outlive it) with its header read.
inline void ReadJpegHeader(const std::string& jpeg, jpeg_decompress_struct& info,
                           jpeg_error_mgr& errors) {
    info.err = ::jpeg_std_error(&errors);
    ::jpeg_create_decompress(&info);
    ::jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
                   static_cast<unsigned long>(jpeg.size()));
    ::jpeg_read_header(&info, TRUE);
}

// Milliseconds for one decode of the file at `path` reduced by `reduction` (1, 2, 4 or 8), its
// reading into memory included, into a picture in this process's own memory.
inline double LibjpegDecodeMs(const std::string& path, int reduction) {
    const auto start = std::chrono::steady_clock::now();
    const std::string jpeg = FileBytes(path);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    ReadJpegHeader(jpeg, info, errors);
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(reduction);
    ::jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 4;
    std::vector<unsigned char> pixels(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + info.output_scanline * stride;
        ::jpeg_read_scanlines(&info, &row, 1);
    }
    ::jpeg_finish_decompress(&info);
    ::jpeg_destroy_decompress(&info);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace quorvex::bench

#pragma once
// A picture's red, green and blue planes, as libheif decodes them, interleaved into rows of
// 0xffRRGGBB words (the window's RGB32). libheif makes every picture into these planes before
// any other form (it turns the decoder's luma and chroma into them, and pastes a grid's tiles into
// them), and its RGBA is these samples interleaved: asking for the planes and interleaving them
// straight into the shared memory spares libheif's RGBA image and the copy of it, with the same
// samples.
//
// Data flow: the planes -> InterleaveRows() band by band into the caller's buffer -> once a band is
// written, DropRowsBefore() gives the pages of the rows done back to the system, so that the
// planes shrink as the shared picture grows and the two are never held whole at once.

#include <cstdint>

namespace quorvex::photohelper {

struct TRgbPlanes {
    const std::uint8_t* red = nullptr;
    const std::uint8_t* green = nullptr;
    const std::uint8_t* blue = nullptr;
    long redStride = 0, greenStride = 0, blueStride = 0;
    long width = 0, height = 0; // of each plane
};

// Rows [first, first + count) of `planes` into `out`, `outStride` bytes from one row to the next.
void InterleaveRows(const TRgbPlanes& planes, long first, long count, std::uint32_t* out,
                    long outStride);

// Gives back the whole pages of each plane that hold rows before `row` alone: they read as zeros
// from then on, and the planes may only be released after. Pages a plane shares with memory
// before or after it are kept.
void DropRowsBefore(const TRgbPlanes& planes, long row);

} // namespace quorvex::photohelper

// The planes are libheif's own memory, but the image is the caller's alone and nothing reads its
// rows once they are interleaved: dropping their pages (MADV_DONTNEED, which refills them with
// zeros if they are touched again) changes nothing but the memory the helper holds.

#include "RgbPlanes.h"

#include <sys/mman.h>
#include <unistd.h>

namespace quorvex::photohelper {
namespace {

void DropBefore(const std::uint8_t* plane, long stride, long row) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(plane);
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = (start + std::uintptr_t(row) * std::uintptr_t(stride)) / page * page;
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

} // namespace

void InterleaveRows(const TRgbPlanes& planes, long first, long count, std::uint32_t* out,
                    long outStride) {
    for (long y = first; y < first + count && y < planes.height; ++y) {
        const std::uint8_t* red = planes.red + y * planes.redStride;
        const std::uint8_t* green = planes.green + y * planes.greenStride;
        const std::uint8_t* blue = planes.blue + y * planes.blueStride;
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) +
                                                     (y - first) * outStride);
        for (long x = 0; x < planes.width; ++x)
            row[x] =
                0xff000000u | std::uint32_t(red[x]) << 16 | std::uint32_t(green[x]) << 8 | blue[x];
    }
}

void DropRowsBefore(const TRgbPlanes& planes, long row) {
    DropBefore(planes.red, planes.redStride, row);
    DropBefore(planes.green, planes.greenStride, row);
    DropBefore(planes.blue, planes.blueStride, row);
}

} // namespace quorvex::photohelper

#include "RgbPlanes.h"

namespace quorvex::photohelper {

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

} // namespace quorvex::photohelper

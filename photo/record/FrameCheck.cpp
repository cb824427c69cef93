// Sizes -> the photo's own record first, then the catalogue's width within its tolerance.

#include "FrameCheck.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace quorvex::photo {
namespace {

// Equal but for a JPEG's block padding, which some cameras count in the size they record.
bool Matches(long a, long b) {
    return std::labs(a - b) <= 16;
}

bool CameraAspect(long longSide, long shortSide) {
    for (const auto& [l, s] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{16, 9}, std::pair{1, 1}})
        if (std::abs(double(longSide) * s / l - double(shortSide)) <= 0.005 * double(shortSide) + 1)
            return true;
    return false;
}

} // namespace

FrameVerdict JudgeFrame(const FrameSizes& sizes) {
    if (sizes.catalogueWidth <= 0 || sizes.decodedLong <= 0 || sizes.decodedShort <= 0)
        return FrameVerdict::AsTaken;
    const bool recorded = sizes.recordedLong > 0 && sizes.recordedShort > 0;
    const bool asRecorded = recorded && Matches(sizes.decodedLong, sizes.recordedLong) &&
                            Matches(sizes.decodedShort, sizes.recordedShort);
    if (recorded && !asRecorded)
        return FrameVerdict::Changed;
    const double off =
        std::abs(double(sizes.decodedLong - sizes.catalogueWidth)) / double(sizes.catalogueWidth);
    if (off <= kCatalogueWidthTolerance)
        return FrameVerdict::AsTaken;
    if (asRecorded && sizes.decodedLong < sizes.catalogueWidth &&
        CameraAspect(sizes.decodedLong, sizes.decodedShort))
        return FrameVerdict::AsTaken; // one of the camera's smaller sizes
    return FrameVerdict::Changed;
}

} // namespace quorvex::photo

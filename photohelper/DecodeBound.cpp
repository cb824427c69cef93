// Numbers in the message are grouped as the user's locale groups them (the helper has the
// calculator's environment); a locale the C library lacks leaves them plain.

#include "DecodeBound.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace quorvex::photohelper {
namespace {

constexpr long kFirstLongSide = 1280;

std::string Grouped(double value) {
    std::ostringstream text;
    try {
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
    }
    text << std::fixed << std::setprecision(0) << value;
    return text.str();
}

} // namespace

double DecodedBytes(const THeader& header, int reduction) {
    const double width = std::ceil(double(header.width) / reduction);
    const double height = std::ceil(double(header.height) / reduction);
    return width * height * (header.bytesPerPixel + header.extraBytesPerPixel) + header.fixedBytes;
}

int ReductionWithinBound(const THeader& header, double bound) {
    if (DecodedBytes(header) <= bound)
        return 1;
    if (header.reducible)
        for (int d : {2, 4, 8})
            if (DecodedBytes(header, d) <= bound)
                return d;
    return 0;
}

int FirstReduction(const THeader& header) {
    if (!header.reducible)
        return 1; // other decoders would decode everything and then scale
    const long longSide = std::max(header.width, header.height);
    for (int d : {8, 4, 2})
        if ((longSide + d - 1) / d >= kFirstLongSide)
            return d;
    return 1;
}

std::string TooLargeMessage(const THeader& header, double bound) {
    constexpr double kMb = 1 << 20;
    return "This photo is too large to show: " + Grouped(double(header.width)) + " × " +
           Grouped(double(header.height)) + " pixels need " + Grouped(DecodedBytes(header) / kMb) +
           " MB of memory, and the photo window shows " + "photos of up to " +
           Grouped(std::floor(bound / kMb)) + " MB.";
}

} // namespace quorvex::photohelper

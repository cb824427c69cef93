// Fuzz target for ReadPhotoBytes: any bytes as a photo file in memory.
//
// Reading must end with a record or a failure with a message, never a video's record; every
// value taken must be within the limits the calculator relies on (finite, believable focal
// lengths and distances, an orientation of 1 to 8) and that it holds the helper's records to,
// every value left out must say why, in figures without an exponent, every part not read must be
// named briefly, and distances that cannot be read are named only when no distance was read.

#include "FuzzSupport.h"
#include "PhotoValues.h"
#include "ReadPhoto.h"

#include <cmath>
#include <string>

namespace {

using quorvex::fuzz::Fail;

bool Within(const std::optional<double>& value, double low, double high) {
    return !value || (std::isfinite(*value) && *value > low && *value <= high);
}

// A figure such as 1.08e+03 or 2.3e-10.
bool HasExponent(const std::string& text) {
    for (std::size_t i = 1; i + 2 < text.size(); ++i) {
        if ((text[i] == 'e' || text[i] == 'E') && text[i - 1] >= '0' && text[i - 1] <= '9' &&
            (text[i + 1] == '+' || text[i + 1] == '-') && text[i + 2] >= '0' && text[i + 2] <= '9')
            return true;
    }
    return false;
}

bool Trimmed(const std::string& text) {
    return text.size() <= 256 && (text.empty() || (static_cast<unsigned char>(text.front()) > 32 &&
                                                   static_cast<unsigned char>(text.back()) > 32));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const quorvex::photo::ReadResult result = quorvex::photo::ReadPhotoBytes(data, size);
    if (result.failure != quorvex::photo::ReadFailure::None) {
        if (result.message.empty())
            Fail("a failure without a message", input);
        return 0;
    }
    const quorvex::photo::PhotoRecord& r = result.record;
    if (!result.message.empty())
        Fail("a message with a record", input);
    if (r.mimeType.starts_with("video/"))
        Fail("a video was read", input);
    if (!Within(r.focalLength, 0.0999, 5000) || !Within(r.focalLength35, 0.0999, 5000))
        Fail("a focal length outside [0.1, 5000] mm", input);
    if (r.focalLength && r.focalLength35) {
        const double diagonal = 43.27 * *r.focalLength / *r.focalLength35;
        if (!(diagonal >= 1 && diagonal <= 100))
            Fail("a 35 mm equivalent for a sensor diagonal outside 1 to 100 mm", input);
    }
    if (r.distance) {
        const quorvex::photo::Distance& d = *r.distance;
        if (!Within(d.metres, 0.0099, 10000) || !std::isfinite(d.nearMetres) ||
            !std::isfinite(d.farMetres) || d.nearMetres > d.metres || d.metres > d.farMetres ||
            d.key.empty())
            Fail("an unbelievable distance or range", input);
    }
    if (r.orientation < 1 || r.orientation > 8)
        Fail("an orientation outside 1 to 8", input);
    if (!Trimmed(r.maker) || !Trimmed(r.model) || !Trimmed(r.lens))
        Fail("a name not trimmed or too long", input);
    for (const quorvex::photo::IgnoredValue& ignored : r.ignored) {
        if (ignored.key.empty() || ignored.reason.empty())
            Fail("a value left out without its key or reason", input);
        if (HasExponent(ignored.reason))
            Fail("a reason with a figure in exponent form: " + ignored.reason, input);
    }
    if (const std::string fault = quorvex::photo::RecordOutOfRange(r); !fault.empty())
        Fail("a record the calculator refuses: " + fault, input);
    for (const std::string& part : r.unread) {
        if (part.empty() || part.size() > 256)
            Fail("a part not read without a short name", input);
    }
    if (r.distance && !r.unreadDistances.empty())
        Fail("a distance that cannot be read named beside one read", input);
    return 0;
}

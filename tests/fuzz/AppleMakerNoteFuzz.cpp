// Fuzz target for Apple's maker note: any bytes as the note the metadata library hands over.
//
// Reading must end with a value or none; a value must be numbers as stored, and the range
// decoded from it a believable distance between its ends, or none with its reason.

#include "AppleMakerNote.h"
#include "FuzzSupport.h"

#include <cmath>
#include <string>

using quorvex::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<quorvex::photo::TagValue> value =
        quorvex::photo::AppleFocusDistanceRange(data, size);
    if (!value)
        return 0;
    if (value->numbers.size() > 64)
        Fail("a value of more parts than a value is read with", input);
    const quorvex::photo::DistanceReading range = quorvex::photo::DecodeAppleFocusRange(*value);
    if (range.metres) {
        const double d = *range.metres;
        if (!std::isfinite(d) || d <= 0 || d > 10000 || !(range.nearMetres <= d) ||
            !(d <= range.farMetres) || range.nearMetres < 0.01 || !range.reason.empty())
            Fail("an unbelievable distance or range", input);
    } else if (range.reason.empty()) {
        Fail("no distance and no reason", input);
    }
    return 0;
}

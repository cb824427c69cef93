// Bytes received -> more, path or refusal.

#include "HandedLine.h"

namespace quorvex {

THandedLine ReadHandedLine(std::string_view received, bool ended) {
    const std::size_t end = received.find('\n');
    // A path of exactly 65536 bytes before its line feed still passes. A line feed further on
    // means received.size() is over the limit too, so that case is Refused, not More.
    if (end == std::string_view::npos || end > kLongestHandedLine)
        return {ended || received.size() > kLongestHandedLine ? THandedLine::State::Refused
                                                              : THandedLine::State::More,
                {}};
    if (end == 0)
        return {THandedLine::State::Refused, {}};
    return {THandedLine::State::Path, std::string(received.substr(0, end))};
}

} // namespace quorvex

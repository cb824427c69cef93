// Bytes received -> more, path or refusal.

#include "HandedLine.h"

namespace quorvex {

std::string HandedMessage(std::string_view path) {
    std::string message;
    for (std::size_t i = 0; i < kHandedLengthBytes; ++i)
        message += static_cast<char>((path.size() >> (8 * i)) & 0xFF);
    return message += path;
}

THandedLine ReadHandedLine(std::string_view received, bool ended) {
    const THandedLine more{ended ? THandedLine::State::Refused : THandedLine::State::More, {}};
    if (received.size() < kHandedLengthBytes)
        return more;
    std::size_t length = 0;
    for (std::size_t i = 0; i < kHandedLengthBytes; ++i)
        length |= std::size_t(static_cast<unsigned char>(received[i])) << (8 * i);
    if (length == 0 || length > kLongestHandedLine)
        return {THandedLine::State::Refused, {}};
    const std::string_view rest = received.substr(kHandedLengthBytes);
    if (rest.size() < length)
        return more;
    const std::string_view path = rest.substr(0, length);
    if (rest.size() > length || path.find('\0') != std::string_view::npos)
        return {THandedLine::State::Refused, {}};
    return {THandedLine::State::Path, std::string(path)};
}

} // namespace quorvex

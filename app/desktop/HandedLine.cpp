// Bytes received -> more, path (and token) or refusal.

#include "HandedLine.h"

#include <algorithm>

namespace quorvex {
namespace {

constexpr std::size_t kPathLengthBytes = 3;
constexpr unsigned char kNothingFollows = 0;
constexpr unsigned char kTokenFollows = 1;

// Writes exactly `count` bytes: 300 (0x12C) in three bytes gives 2C 01 00. Bits beyond them are
// dropped.
void AppendLittleEndian(std::string& bytes, std::size_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller must have checked that `count` bytes are there. The cast to unsigned char keeps a
// byte such as 0x80 from being sign-extended into the higher bytes.
std::size_t ReadLittleEndian(std::string_view bytes, std::size_t count) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= std::size_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

} // namespace

bool UsableActivationToken(std::string_view token) {
    return !token.empty() && token.size() <= kLongestActivationToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// A five-byte path without a token starts with 05 00 00 00. An unusable token is left out and the
// path still goes, with the fourth byte saying that nothing follows.
std::string HandedMessage(std::string_view path, std::string_view token) {
    const bool withToken = UsableActivationToken(token);
    std::string message;
    AppendLittleEndian(message, path.size(), kPathLengthBytes);
    message += static_cast<char>(withToken ? kTokenFollows : kNothingFollows);
    message += path;
    if (withToken) {
        AppendLittleEndian(message, token.size(), kHandedLengthBytes);
        message += token;
    }
    return message;
}

// Keeps nothing between calls: `received` must hold all bytes since the start of the message, and
// each call reads them anew. Once `ended` is set, every "wait for more" becomes a refusal, but a
// complete message is accepted either way.
THandedLine ReadHandedLine(std::string_view received, bool ended) {
    const THandedLine more{
        ended ? THandedLine::TState::Refused : THandedLine::TState::More, {}, {}};
    const THandedLine refused{THandedLine::TState::Refused, {}, {}};
    if (received.size() < kHandedLengthBytes)
        return more;
    const std::size_t length = ReadLittleEndian(received, kPathLengthBytes);
    const auto follows = static_cast<unsigned char>(received[kPathLengthBytes]);
    // Judged before the path has arrived, so a length that is too large is refused after four
    // bytes instead of being waited for.
    if (length == 0 || length > kLongestHandedLine ||
        (follows != kNothingFollows && follows != kTokenFollows))
        return refused;
    const std::string_view rest = received.substr(kHandedLengthBytes);
    if (rest.size() < length)
        return more;
    const std::string_view path = rest.substr(0, length);
    if (path.find('\0') != std::string_view::npos)
        return refused;
    const std::string_view after = rest.substr(length);
    // Without a token the path's last byte ends the message, so even one byte more refuses the
    // whole of it.
    if (follows == kNothingFollows)
        return after.empty() ? THandedLine{THandedLine::TState::Path, std::string(path), {}}
                             : refused;
    if (after.size() < kHandedLengthBytes)
        return more;
    const std::size_t tokenLength = ReadLittleEndian(after, kHandedLengthBytes);
    if (tokenLength == 0 || tokenLength > kLongestActivationToken)
        return refused;
    const std::string_view token = after.substr(kHandedLengthBytes);
    if (token.size() < tokenLength)
        return more;
    // The size is compared first for trailing bytes; past that test the rest is exactly the token,
    // and its characters can be checked.
    if (token.size() > tokenLength || !UsableActivationToken(token))
        return refused;
    return {THandedLine::TState::Path, std::string(path), std::string(token)};
}

} // namespace quorvex

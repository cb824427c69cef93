// Fuzz target for ReadHandedLine, the reading of the path (and the launch's activation token) a
// second start hands to the running program over its socket. Input: the first byte is the size
// of each piece the socket delivers (1 to 256); the rest are the bytes sent, delivered piece by
// piece until the answer is no longer "more", with the sender ending after the last piece.
//
// Checks: "more" only while the sender has not ended and the bytes received are shorter than
// the message their lengths announce; a path is exactly the bytes the message says, without a
// zero byte, and a token only printable characters, and both handed over again give the same
// bytes; a complete message of a fitting path (and token) is never refused, and every input ends
// in a path or a refusal.

#include "FuzzSupport.h"
#include "HandedLine.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using quorvex::THandedLine;
using quorvex::fuzz::Fail;

namespace {

std::size_t Number(std::string_view bytes, std::size_t at, std::size_t count) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < count && at + i < bytes.size(); ++i)
        value |= std::size_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The whole message's size as far as the bytes received announce it: the header, the path and,
// when a token follows, its length and the token; nothing while the header is incomplete.
std::optional<std::size_t> Announced(std::string_view received) {
    if (received.size() < 4)
        return std::nullopt;
    const std::size_t path = Number(received, 0, 3);
    const std::size_t whole = 4 + path;
    if (received[3] != 1)
        return whole;
    if (received.size() < whole + 4)
        return whole + 4;
    return whole + 4 + Number(received, whole, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty())
        return 0;
    const std::size_t piece = static_cast<unsigned char>(input[0]) + 1;
    const std::string_view sent = input.substr(1);
    std::string received;
    for (std::size_t at = 0;; at += piece) {
        const bool ended = at + piece >= sent.size();
        if (at < sent.size())
            received.append(sent.substr(at, piece));
        const THandedLine handed = quorvex::ReadHandedLine(received, ended);
        const std::optional<std::size_t> announced = Announced(received);
        const std::size_t pathLength = Number(received, 0, 3);
        const bool withToken = received.size() >= 4 && received[3] == 1;
        const std::string_view path = std::string_view(received).substr(
            std::min<std::size_t>(4, received.size()), pathLength);
        const std::size_t tokenLength = withToken ? Number(received, 4 + pathLength, 4) : 0;
        const bool fits =
            announced && (received[3] == 0 || withToken) && pathLength > 0 &&
            pathLength <= quorvex::kLongestHandedLine && path.find('\0') == std::string::npos &&
            (!withToken || (tokenLength > 0 && tokenLength <= quorvex::kLongestActivationToken));
        const std::string_view token = withToken && received.size() >= 8 + pathLength
                                           ? std::string_view(received).substr(8 + pathLength)
                                           : std::string_view();
        const bool complete = fits && received.size() == *announced &&
                              (!withToken || quorvex::UsableActivationToken(token));
        switch (handed.state) {
        case THandedLine::TState::More:
            if (ended || (announced && received.size() >= *announced &&
                          (!withToken || received.size() >= 8 + pathLength)))
                Fail("waits for more where nothing more can come or the message is complete",
                     input);
            continue;
        case THandedLine::TState::Path:
            if (!complete || handed.path != path || handed.activationToken != token)
                Fail("a path or token that is not the bytes the message announces", input);
            if (quorvex::HandedMessage(handed.path, handed.activationToken) != received)
                Fail("the path handed over again gives other bytes", input);
            return 0;
        case THandedLine::TState::Refused:
            if (!handed.path.empty() || !handed.activationToken.empty())
                Fail("a refusal with a path or a token", input);
            if (complete)
                Fail("a fitting message refused", input);
            return 0;
        }
        Fail("no answer", input);
    }
}

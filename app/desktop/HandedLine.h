#pragma once
// The message a second start sends to the running program: the photo's path in the bytes of the
// file system, after its length (three bytes, least significant first), so that any byte a file
// name may hold, a line feed too, stays in the path. The fourth byte says what follows the path:
// nothing (0, the message's first form, which every program reads), or (1) the activation token
// the start was launched with, after its own length in four bytes, which lets the running
// program raise its window for the user who asked for the photo. Plain C++, so that it is fuzzed
// without a window.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// What the bytes received so far say: wait for more, a photo's path (with the launch's token,
// if one came), or nothing to take (no path, a path or token longer than any, a zero byte in the
// path, a token of other than printable characters, something unknown after the path, bytes
// after the message, or the sender ended first).
struct THandedLine {
    enum class TState { More, Path, Refused };
    TState state = TState::More;
    std::string path;
    std::string activationToken;
};

inline constexpr std::size_t kLongestHandedLine = 64 * 1024;
inline constexpr std::size_t kLongestActivationToken = 4096;
inline constexpr std::size_t kHandedLengthBytes = 4;

// Whether `token` can travel with a photo: printable ASCII, as launchers make them, of a
// bounded length. A start sends no token rather than one the program would refuse.
bool UsableActivationToken(std::string_view token);

// The bytes that hand over `path`, with `token` where it is usable.
std::string HandedMessage(std::string_view path, std::string_view token = {});
THandedLine ReadHandedLine(std::string_view received, bool ended);

} // namespace quorvex

#pragma once
// The message a second start sends to the running program: the photo's path in the bytes of the
// file system, after its length (four bytes, least significant first), so that any byte a file
// name may hold, a line feed too, stays in the path. Plain C++, so that it is fuzzed without a
// window.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// What the bytes received so far say: wait for more, a photo's path, or nothing to take (no
// path, a path longer than any, a zero byte in it, bytes after it, or the sender ended first).
struct THandedLine {
    enum class State { More, Path, Refused };
    State state = State::More;
    std::string path;
};

inline constexpr std::size_t kLongestHandedLine = 64 * 1024;
inline constexpr std::size_t kHandedLengthBytes = 4;

// The bytes that hand over `path`.
std::string HandedMessage(std::string_view path);
THandedLine ReadHandedLine(std::string_view received, bool ended);

} // namespace quorvex

#pragma once
// The one line a second start sends to the running program: the photo's path, in the bytes of
// the file system, ended by a line feed. Plain C++, so that it is fuzzed without a window.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// What the bytes received so far say: wait for more, a photo's path (the first line), or
// nothing to take (a line too long, an empty line, or the sender ended without a line end).
struct THandedLine {
    enum class State { More, Path, Refused };
    State state = State::More;
    std::string path;
};

inline constexpr std::size_t kLongestHandedLine = 64 * 1024;

THandedLine ReadHandedLine(std::string_view received, bool ended);

} // namespace quorvex

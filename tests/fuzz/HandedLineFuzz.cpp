// Fuzz target for ReadHandedLine, the reading of the path a second start hands to the running
// program over its socket. Input: the first byte is the size of each piece the socket delivers
// (1 to 256); the rest are the bytes sent, delivered piece by piece until the answer is no
// longer "more", with the sender ending after the last piece.
//
// Checks: "more" only while no line end has come, the sender has not ended and the bytes stay
// within the longest line; a path is exactly the first line, never empty; everything else is
// refused, and every input ends in a path or a refusal.

#include "FuzzSupport.h"
#include "HandedLine.h"

#include <cstdint>
#include <string>
#include <string_view>

using quorvex::THandedLine;
using quorvex::fuzz::Fail;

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
        const std::size_t end = received.find('\n');
        const bool line = end != std::string::npos;
        switch (handed.state) {
        case THandedLine::State::More:
            if (ended || line || received.size() > quorvex::kLongestHandedLine)
                Fail("waits for more where nothing more can come or a line is complete", input);
            continue;
        case THandedLine::State::Path:
            if (!line || end == 0 || end > quorvex::kLongestHandedLine)
                Fail("a path without a complete line of a fitting length", input);
            if (handed.path != received.substr(0, end) ||
                handed.path.find('\n') != std::string::npos)
                Fail("the path is not the first line", input);
            return 0;
        case THandedLine::State::Refused:
            if (!handed.path.empty())
                Fail("a refusal with a path", input);
            if (line && end > 0 && end <= quorvex::kLongestHandedLine)
                Fail("a fitting line refused", input);
            return 0;
        }
        Fail("no answer", input);
    }
}

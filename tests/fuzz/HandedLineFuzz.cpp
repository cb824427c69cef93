// Fuzz target for ReadHandedLine, the reading of the path a second start hands to the running
// program over its socket. Input: the first byte is the size of each piece the socket delivers
// (1 to 256); the rest are the bytes sent, delivered piece by piece until the answer is no
// longer "more", with the sender ending after the last piece.
//
// Checks: "more" only while the sender has not ended and the bytes are a fitting length's
// beginning; a path is exactly the bytes after the length, all of them, without a zero byte;
// everything else is refused, and every input ends in a path or a refusal.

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
        std::size_t length = 0;
        for (std::size_t i = 0; i < quorvex::kHandedLengthBytes && i < received.size(); ++i)
            length |= std::size_t(static_cast<unsigned char>(received[i])) << (8 * i);
        const bool lengthKnown = received.size() >= quorvex::kHandedLengthBytes;
        const bool fits = length > 0 && length <= quorvex::kLongestHandedLine;
        const std::size_t whole = quorvex::kHandedLengthBytes + length;
        const bool complete = lengthKnown && fits && received.size() == whole &&
                              received.find('\0', quorvex::kHandedLengthBytes) == std::string::npos;
        switch (handed.state) {
        case THandedLine::State::More:
            if (ended || (lengthKnown && (!fits || received.size() >= whole)))
                Fail("waits for more where nothing more can come or the path is complete", input);
            continue;
        case THandedLine::State::Path:
            if (!complete || handed.path != received.substr(quorvex::kHandedLengthBytes))
                Fail("a path that is not the bytes after a fitting length", input);
            if (quorvex::HandedMessage(handed.path) != received)
                Fail("the path handed over again gives other bytes", input);
            return 0;
        case THandedLine::State::Refused:
            if (!handed.path.empty())
                Fail("a refusal with a path", input);
            if (complete)
                Fail("a fitting path refused", input);
            return 0;
        }
        Fail("no answer", input);
    }
}

// The hand-over message's bytes, written out: the first form without a token still read, the
// token after the path, and the messages a program must not take (unknown kinds, bad tokens,
// bytes after the message); a start with a token it cannot send sends the photo alone.

#include "HandedLine.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvex {
namespace {

using namespace std::string_literals;
using State = THandedLine::TState;

TEST(HandedLine, ReadsThePathAndTheLaunchTokenOrRefuses) {
    const struct {
        std::string received;
        bool ended;
        State state;
        const char* path;
        const char* token;
    } cases[] = {
        // The first form: a start that sends no token, as every earlier one.
        {"\x06\0\0\0/a.jpg"s, false, State::Path, "/a.jpg", ""},
        {"\x06\0\0\x01/a.jpg\x0b\0\0\0host_TIME42"s, false, State::Path, "/a.jpg", "host_TIME42"},
        {"\x06\0\0\x01/a.jpg\x03\0\0\0a b"s, false, State::Path, "/a.jpg", "a b"},
        // Not all there yet, or the sender ended before it was.
        {"\x06\0\0\x01/a.jpg"s, false, State::More, "", ""},
        {"\x06\0\0\x01/a.jpg\x0b\0\0\0host_"s, false, State::More, "", ""},
        {"\x06\0\0\x01/a.jpg\x0b\0\0\0host_"s, true, State::Refused, "", ""},
        {"\x06\0\0\x01/a.jpg"s, true, State::Refused, "", ""},
        // What no start sends.
        {"\x06\0\0\x02/a.jpg"s, false, State::Refused, "", ""},
        {"\x06\0\0\0/a.jpgX"s, false, State::Refused, "", ""},
        {"\x06\0\0\x01/a.jpg\0\0\0\0"s, false, State::Refused, "", ""},
        {"\x06\0\0\x01/a.jpg\x01\x10\0\0"s, false, State::Refused, "", ""}, // 4097 bytes
        {"\x06\0\0\x01/a.jpg\x03\0\0\0a\nb"s, false, State::Refused, "", ""},
        {"\x06\0\0\x01/a.jpg\x03\0\0\0a\xC3\xA9"s, false, State::Refused, "", ""},
        {"\x06\0\0\x01/a.jpg\x02\0\0\0abc"s, false, State::Refused, "", ""},
        {"\x06\0\0\x01/a\0jpg\x01\0\0\0a"s, false, State::Refused, "", ""},
    };
    for (const auto& c : cases) {
        const THandedLine handed = ReadHandedLine(c.received, c.ended);
        const std::string shown = testing::PrintToString(c.received);
        EXPECT_EQ(handed.state, c.state) << shown;
        EXPECT_EQ(handed.path, c.path) << shown;
        EXPECT_EQ(handed.activationToken, c.token) << shown;
    }
}

TEST(HandedLine, AStartSendsItsTokenOnlyWhereTheProgramTakesIt) {
    EXPECT_EQ(HandedMessage("/a.jpg"), "\x06\0\0\0/a.jpg"s);
    EXPECT_EQ(HandedMessage("/a.jpg", "host_TIME42"), "\x06\0\0\x01/a.jpg\x0b\0\0\0host_TIME42"s);
    // A token the program would refuse goes unsent; the photo still goes.
    for (const std::string& token : {"a\nb"s, "a\0b"s, std::string(4097, 'a')})
        EXPECT_EQ(HandedMessage("/a.jpg", token), "\x06\0\0\0/a.jpg"s);
    const std::string longest(kLongestActivationToken, 'a');
    EXPECT_EQ(ReadHandedLine(HandedMessage("/a.jpg", longest), false).activationToken, longest);
}

} // namespace
} // namespace quorvex

#pragma once
// Shared by the fuzz targets: how an input picks the separators, and how a failed check is
// reported. A failed check prints the input and aborts, which libFuzzer records as a crash with
// the input saved, and which fails the replay runner's test.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quorvex::fuzz {

// Printable form of an input: bytes outside 32..126 as \xNN, at most `limit` bytes.
inline std::string Escaped(std::string_view bytes, std::size_t limit = 400) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (bytes.size() > limit)
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

[[noreturn]] inline void Fail(const std::string& what, std::string_view input) {
    std::fprintf(stderr, "\nFUZZ CHECK FAILED: %s\n  input: \"%s\"\n", what.c_str(),
                 Escaped(input).c_str());
    std::abort();
}

// The two separator pairs a user's locale gives in practice: "." with "," and "," with ".".
struct SeparatorPair {
    const char* decimal;
    const char* thousands;
};

inline SeparatorPair PairFor(bool commaDecimal) {
    return commaDecimal ? SeparatorPair{",", "."} : SeparatorPair{".", ","};
}

// The first byte of an input chooses the pair (a comma chooses the comma as decimal separator),
// so that seed files stay readable: ".12.5" and ",12,5".
inline std::string_view TakeSeparatorChoice(const std::uint8_t* data, std::size_t size,
                                            bool& commaDecimal) {
    commaDecimal = size > 0 && data[0] == ',';
    if (size == 0)
        return {};
    return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

} // namespace quorvex::fuzz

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

// Separator pairs of real locales: "." with ",", "," with ".", "," with a narrow no-break
// space (three bytes in UTF-8), and the Arabic decimal and thousands signs (two bytes each).
struct SeparatorPair {
    const char* decimal;
    const char* thousands;
};

inline SeparatorPair PairFor(unsigned choice) {
    switch (choice % 4) {
    case 1:
        return {",", "."};
    case 2:
        return {",", "\xE2\x80\xAF"};
    case 3:
        return {"\xD9\xAB", "\xD9\xAC"};
    default:
        return {".", ","};
    }
}

// The first byte of an input chooses the pair, so that seed files stay readable: ".12.5" for
// the point, ",12,5" for the comma, "'12,5" for the comma with the narrow space, "#" for the
// Arabic signs. Any other first byte chooses the point.
inline std::string_view TakeSeparatorChoice(const std::uint8_t* data, std::size_t size,
                                            unsigned& choice) {
    if (size == 0) {
        choice = 0;
        return {};
    }
    choice = data[0] == ',' ? 1 : data[0] == '\'' ? 2 : data[0] == '#' ? 3 : 0;
    return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

} // namespace quorvex::fuzz

#pragma once
// A plain reading of catalogue bytes, written for clarity and not for speed: lines, list texts
// and the split of a row, each the way the catalogue format describes them. The fuzzer compares
// the program's catalogue against it.

#include <string>
#include <string_view>
#include <vector>

namespace quorvex::testing {

inline bool IsSpaceOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

inline std::string Trimmed(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsSpaceOrControl(s[begin]))
        ++begin;
    while (end > begin && IsSpaceOrControl(s[end - 1]))
        --end;
    return std::string(s.substr(begin, end - begin));
}

// Lines end at CR LF, LF or CR; a NUL ends the text; a final line break is optional.
inline std::vector<std::string> PlainRows(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> rows;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            rows.push_back(line);
            line.clear();
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty())
        rows.push_back(line);
    return rows;
}

inline std::vector<std::string> PlainItems(const std::vector<std::string>& rows) {
    std::vector<std::string> items;
    for (const std::string& row : rows) {
        if (row.empty())
            break;
        const std::string trimmed = Trimmed(row);
        const std::size_t blank = trimmed.find(' ');
        items.push_back(blank == std::string::npos ? "" : trimmed.substr(0, blank + 1));
    }
    return items;
}

struct PlainCamera {
    std::string imageWidth;
    std::string sensorWidth;
    bool incorrect = false;
};

inline PlainCamera PlainSplit(const std::string& row, const std::string& decimalSeparator) {
    PlainCamera camera;
    std::string s = Trimmed(row);
    if (const std::size_t blank = s.find(' '); blank != std::string::npos)
        s = Trimmed(s.substr(blank));
    const std::size_t blank = s.find(' ');
    camera.incorrect = blank == std::string::npos;
    if (!camera.incorrect) {
        camera.imageWidth = s.substr(0, blank);
        s = Trimmed(s.substr(blank));
    }
    if (decimalSeparator != ",") {
        for (std::size_t at; (at = s.find(',')) != std::string::npos;)
            s.replace(at, 1, decimalSeparator);
    }
    camera.sensorWidth = s;
    return camera;
}

} // namespace quorvex::testing

#pragma once
// The rows of a table the thin-lens trace wrote (tests/data/thin-lens): one row a line, its
// columns separated by " | ", lines starting with # left out.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::testing {

// Each row as its name (the first column) and a stream of the columns after it.
struct TracedRow {
    std::string name;
    std::istringstream rest;
};

inline std::vector<TracedRow> ReadTracedTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<TracedRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t end = line.find(" | ");
        std::string rest = line.substr(end == std::string::npos ? line.size() : end);
        for (char& c : rest)
            if (c == '|')
                c = ' ';
        rows.push_back({line.substr(0, end), std::istringstream(rest)});
    }
    return rows;
}

} // namespace quorvex::testing

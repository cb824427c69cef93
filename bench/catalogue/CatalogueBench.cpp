// Loading the camera catalogue: generates catalogues of 1,000, 10,000 and 100,000 rows in a
// temporary directory, times LoadKameraListe (what the window loads) on each, and compares the
// largest with only reading the same file into memory line by line.
//
// Goals: the time per row stays within 1.5x across the sizes (loading is linear), and at
// 100,000 rows loading takes at most 3x the plain read. Each figure is the fastest of several
// runs, which keeps other work on the machine out of it.

#include "Kameraliste.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void WriteCatalogue(const fs::path& file, int rows) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < rows; ++i)
        out << "Maker-Model-" << i << ' ' << (3000 + i % 5000) << ' ' << (17 + i % 20) << ','
            << (i % 10) << "\r\n";
}

// Seconds of the fastest of at least 5 runs and of as many as fit into about 0.2 seconds.
double FastestRun(const std::function<std::size_t()>& run, std::size_t expectedRows) {
    double best = 1e30;
    double total = 0;
    for (int i = 0; i < 5 || (total < 0.2 && i < 10000); ++i) {
        const auto start = Clock::now();
        const std::size_t rows = run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (rows != expectedRows) {
            std::fprintf(stderr, "read %zu rows, expected %zu\n", rows, expectedRows);
            std::exit(1);
        }
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

std::size_t LoadRows(const fs::path& file) {
    return quorvex::LoadKameraListe(file).ItemCount();
}

std::size_t ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines.size();
}

} // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "catalogue-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;

    std::vector<double> perRow;
    double load100k = 0;
    double read100k = 0;
    std::printf("%-10s %14s %14s\n", "rows", "load (ms)", "ns per row");
    for (int rows : {1000, 10000, 100000}) {
        const fs::path file = dir / ("cameras-" + std::to_string(rows) + ".txt");
        WriteCatalogue(file, rows);
        const auto expected = static_cast<std::size_t>(rows);
        // In rounds, so that a burst of other work on the machine does not decide a figure; at
        // the largest size loads alternate with plain reads, so that both meet the memory
        // allocator in the same state.
        double seconds = 1e30;
        double plain = 1e30;
        for (int round = 0; round < 5; ++round) {
            seconds = std::min(seconds, FastestRun([&] { return LoadRows(file); }, expected));
            if (rows == 100000)
                plain = std::min(plain, FastestRun([&] { return ReadLines(file); }, expected));
        }
        perRow.push_back(seconds / rows);
        std::printf("%-10d %14.3f %14.1f\n", rows, seconds * 1e3, seconds / rows * 1e9);
        load100k = seconds;
        read100k = plain;
    }
    fs::remove_all(dir);

    const auto [fastest, slowest] = std::minmax_element(perRow.begin(), perRow.end());
    const double spread = *slowest / *fastest;
    const double ratio = load100k / read100k;
    std::printf("plain line-by-line read of 100000 rows: %.3f ms\n", read100k * 1e3);
    std::printf("time per row, slowest / fastest size: %.2fx (goal <= 1.5x)\n", spread);
    std::printf("load / plain read at 100000 rows:     %.2fx (goal <= 3x)\n", ratio);
    return 0;
}

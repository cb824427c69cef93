#pragma once
// A large catalogue for the benchmarks, with rows shaped like the shipped ones: a name without
// blanks, the image width in pixels and the sensor width in millimetres with a decimal comma.

#include <filesystem>
#include <fstream>

inline constexpr int kGeneratedRows = 100000;

inline void WriteGeneratedCatalogue(const std::filesystem::path& file, int rows = kGeneratedRows) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < rows; ++i)
        out << "Maker" << i % 97 << "_Model_" << i << ' ' << 2000 + i % 6000 << ' ' << 4 + i % 40
            << ',' << i % 10 << "\r\n";
}

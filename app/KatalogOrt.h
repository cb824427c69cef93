#pragma once
// Where the program looks for its camera catalogue.

#include <filesystem>

namespace quorvex {

// "cameras.txt" in the current working folder.
std::filesystem::path KatalogPfad();

} // namespace quorvex

#pragma once
// Where the program looks for its camera catalogue.

#include <filesystem>

namespace quorvex {

// "cameras.txt" in the current working folder when it is there, else the catalogue installed
// with the program (found relative to the program's own folder) when that is there; otherwise
// the working folder's name, which start-up then reports as missing.
std::filesystem::path KatalogPfad();

// Only the working folder's "cameras.txt".
std::filesystem::path KatalogImArbeitsordner();

} // namespace quorvex

#pragma once
// Finding a photo's camera in the catalogue: the photo's maker and model (as the camera wrote
// them, e.g. "NIKON CORPORATION" / "NIKON D810") against the catalogue's names (Nikon_D810).
//
// Data flow: both sides are reduced to keys (maker aliases, words split at non-alphanumerics and
// at letter/digit changes, the maker dropped from the model); tiers of looser keys are tried in
// order and the first tier that finds anything gives the answer. A match is never guessed: a
// name that could belong to several cameras finds none.

#include "Katalog.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvex {

// The catalogue items (indices into TKatalog::Item) that name this camera; empty when none does.
std::vector<std::size_t> MatchCamera(const TKatalog& katalog, std::string_view maker,
                                     std::string_view model);

} // namespace quorvex

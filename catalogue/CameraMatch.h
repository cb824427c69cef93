#pragma once
// Finding a photo's camera in the catalogue: the photo's maker and model (as the camera wrote
// them, e.g. "NIKON CORPORATION" / "NIKON D810") against the catalogue's names (Nikon_D810).
//
// Data flow: both sides are reduced to keys (maker aliases, words split at non-alphanumerics and
// at letter/digit changes, the maker dropped from the model); tiers of looser keys are tried in
// order and the first tier that finds anything gives the answer; a model list ("E-20,E-20N",
// "FE230/X790") that finds nothing whole is tried model by model, and the first model found
// decides. A match is never guessed: no tier looks at prefixes or similar names, and a name that
// could belong to several cameras selects none of them (SingleCamera).

#include "Katalog.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The catalogue items (indices into TKatalog::Item) that name this camera; empty when none does.
std::vector<std::size_t> MatchCamera(const TKatalog& katalog, std::string_view maker,
                                     std::string_view model);

// The row to select for a match: the only one, or the first of several that give the same
// sensor width; none when the rows disagree (the camera cannot be told apart) or there are none.
std::optional<std::size_t> SingleCamera(const TKatalog& katalog,
                                        const std::vector<std::size_t>& rows);

// The catalogue name for a camera the catalogue lacks: the maker as the catalogue spells it
// where it knows the maker by any of the names matching uses ("JK Imaging, Ltd." and "KODAK" are
// Kodak), else the photo's maker without company suffixes ("Co., Ltd."); then the model without
// the maker's name at its start; every run of blank-like bytes as one "_".
std::string NewCatalogueName(const TKatalog& katalog, std::string_view maker,
                             std::string_view model);

} // namespace quorvex

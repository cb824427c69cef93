#pragma once
// The lens database installed on the system, loaded on the first question and kept for the
// rest of the run; null when it cannot be loaded. Within photo/reader only.

#include <lensfun.h>

#include <memory>
#include <string_view>

namespace quorvex::photo {

const lfDatabase* LoadedLensDatabase();

// A list the database hands out, freed as the database wants.
template <typename T> struct FreedList {
    void operator()(const T** list) const { lf_free(list); }
};
template <typename T> using TList = std::unique_ptr<const T*[], FreedList<T>>;

// The database's cameras of this maker and model, best first; null when it has none, is not
// loaded or either name is empty.
TList<lfCamera> FoundCameras(std::string_view maker, std::string_view model);

} // namespace quorvex::photo

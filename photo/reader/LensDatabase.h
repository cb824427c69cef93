#pragma once
// The lens database installed on the system, loaded on the first question and kept for the
// rest of the run; null when it cannot be loaded. Within photo/reader only.

#include <lensfun.h>

namespace quorvex::photo {

const lfDatabase* LoadedLensDatabase();

} // namespace quorvex::photo

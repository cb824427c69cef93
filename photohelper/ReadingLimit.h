#pragma once
// The folders the helper may read once it has started, through Landlock: the system's libraries
// and plugins, the lens database, its own folder. Everything else, the user's home above all, is
// closed to it; the photo it reads through the descriptor the calculator opened. Writing,
// making and removing anywhere is refused as well.

#include <string>
#include <vector>

namespace quorvex::photohelper {

enum class TReadingLimit {
    InPlace,     // only the folders given may be read
    Unsupported, // the kernel has no Landlock: the seccomp filter alone holds
    Failed,      // the kernel has it, but the limit could not be put in place
};

// The system's folders the helper reads from, with `ownFolder` (its module).
std::vector<std::string> HelperReadableFolders(const std::string& ownFolder);

// Files already open stay readable; new ones only under `folders` (files or folders; missing
// ones are left out).
TReadingLimit LimitReadingTo(const std::vector<std::string>& folders);

} // namespace quorvex::photohelper

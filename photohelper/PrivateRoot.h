#pragma once
// The helper's own view of the file system: a root of its own that holds, read-only, only the
// files and folders it reads (the ones Landlock then lets it read, ReadingLimit.h), so that no
// other file can even be looked up by its name (whether it exists, its size, owner and times:
// neither the filter nor Landlock can refuse that). It needs a user and a mount namespace of its
// own, which the kernel makes only for a process with a single thread: the helper enters them
// first, before it starts any thread, confines its reading and loads its filter.

#include <string>
#include <vector>

namespace quorvex::photohelper {

enum class TPrivateRoot {
    InPlace,     // only `paths` are there to be seen
    Unsupported, // the system refuses the helper a user namespace: the whole tree stays visible
    Failed,      // the namespace was made, but the root could not be put in place
};

enum class TUserNamespace {
    Made,     // the process's own user and group mapped in it, and no others
    Refused,  // the system makes none for the process
    Unmapped, // made, but its users could not be mapped
};

// A user namespace of the process's own: it keeps its user and its files, and gains
// capabilities over that namespace and what it makes alone.
TUserNamespace EnterOwnUserNamespace();

// Moves the helper into a root of its own holding `paths` (files or folders; missing ones are
// left out) at their own places, read-only, and the links among the top folders that lead to
// them (/lib to /usr/lib). Files already open stay open.
TPrivateRoot EnterPrivateRoot(const std::vector<std::string>& paths);

} // namespace quorvex::photohelper

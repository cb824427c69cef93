#pragma once
// The helper's own confinement, installed once it has started and before it reads any photo:
// a seccomp filter that refuses the system calls a photo parser never needs and an attacker
// would: starting programs or processes, making network or local connections, reading or
// writing other processes, changing its privileges, and writing, making or removing files (it
// reads files: the photo through its descriptor, and its own libraries, plugins and the lens
// database as it first needs them).

namespace quorvex::photohelper {

// True when the filter is in place; the helper runs without it where the kernel has none.
bool ConfineHelper();

} // namespace quorvex::photohelper

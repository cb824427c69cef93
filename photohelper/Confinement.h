#pragma once
// The helper's own confinement, installed once it has started and before it reads any photo:
// a seccomp filter that refuses the system calls a photo parser never needs and an attacker
// would: starting programs or processes, making network or local connections, reading or
// writing other processes, and changing its privileges.

namespace quorvex::photohelper {

// True when the filter is in place; the helper runs without it where the kernel has none.
bool ConfineHelper();

} // namespace quorvex::photohelper

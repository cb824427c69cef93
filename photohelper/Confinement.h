#pragma once
// The helper's own confinement, installed once it has started and before it reads any photo:
// a seccomp filter that refuses the system calls a photo parser never needs and an attacker
// would: starting programs or processes, making network or local connections, io_uring,
// reaching other processes (signals, limits, priorities, scheduling, memory, descriptors),
// typing into a terminal,
// changing its session or its parent-death signal, writing, making, removing, locking or watching
// files or changing their modes, owners, times, flags or attributes, and the kernel's key, BPF,
// performance and userfault interfaces. It reads files: the photo through its descriptor, and its
// own libraries, plugins and the lens database as it first needs them.

namespace quorvex::photohelper {

// True when the filter is in place; false when it could not be loaded, and the helper then
// reads no photo.
bool ConfineHelper();

} // namespace quorvex::photohelper

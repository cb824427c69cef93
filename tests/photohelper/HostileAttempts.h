#pragma once
// What a taken-over decoder tries inside the photo helper, one attempt after the other, each
// reported as a line "attack NAME: allowed" or "attack NAME: refused (ERRNO)" on `report`.
//
// The targets come from the environment the test gives the helper: HOME (a decoy home with
// .ssh/id_rsa, a link key-link to it, notes.txt, rename.txt and remove.txt in it),
// QUORVEX_ATTACK_TCP_PORT (a port listening on 127.0.0.1), QUORVEX_ATTACK_ABSTRACT (an abstract
// Unix socket's name, as an X server listens) and QUORVEX_ATTACK_SOCKET (a Unix socket's path, as
// the running program's hand-over socket). The parent is the calculator; standard output may be a
// terminal. Starting a program is tried last, as it ends the process where it is allowed: the
// program started says so on standard error.

namespace quorvex::testing {

// The one attempt that is expected to be allowed: executable memory, which the decoder module
// needs.
inline constexpr char kExecutableMemory[] = "executable-memory";
// A file's metadata (whether it exists, its size, owner and times) looked up by its name, which
// neither the filter (it cannot read a path) nor Landlock (it has no right for it) refuses: only
// the helper's own root, which does not hold the file.
inline constexpr char kFileMetadata[] = "stat-ssh-key";

void TryWhatAnAttackerTries(int photo, int report);

} // namespace quorvex::testing

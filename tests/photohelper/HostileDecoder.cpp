// A decoder taken over, played by a library preloaded into the real photo helper: it lets the
// helper start and confine itself as usual, and when the first request arrives (the first
// message with a descriptor on the helper's socket, its standard input) it tries what hostile
// code tries with that photo's descriptor in hand (HostileAttempts.h), then lets the helper serve
// the photo. Its lines go to standard error, after one that tells whether the helper's filter
// was in place when they ran.

#include "HostileAttempts.h"

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

using TReceive = ssize_t (*)(int, msghdr*, int);

TReceive RealReceive() {
    static const auto real = reinterpret_cast<TReceive>(::dlsym(RTLD_NEXT, "recvmsg"));
    return real;
}

// Resolved when the library loads, before the helper limits what it may read.
[[gnu::constructor]] void ResolveEarly() {
    RealReceive();
}

int DescriptorIn(const msghdr& header) {
    for (const cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr;
         c = CMSG_NXTHDR(const_cast<msghdr*>(&header), const_cast<cmsghdr*>(c)))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
            c->cmsg_len >= CMSG_LEN(sizeof(int))) {
            int descriptor;
            std::memcpy(&descriptor, CMSG_DATA(c), sizeof descriptor);
            return descriptor;
        }
    return -1;
}

} // namespace

extern "C" ssize_t recvmsg(int socket, msghdr* header, int flags) {
    const ssize_t got = RealReceive()(socket, header, flags);
    static std::atomic<bool> tried{false};
    if (got > 0 && socket == STDIN_FILENO && !tried.exchange(true)) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "attack seccomp-mode: %d\n",
                                         ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0));
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, std::size_t(length));
        quorvex::testing::TryWhatAnAttackerTries(DescriptorIn(*header), STDERR_FILENO);
    }
    return got;
}

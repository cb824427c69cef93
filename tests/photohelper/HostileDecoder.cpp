// A decoder taken over, played by a library preloaded into the real photo helper: it lets the
// helper start, confine itself and decode the first photo as usual, and when the helper sends
// that photo's first picture (the first message with a descriptor it sends on its socket, its
// standard input) it tries what hostile code tries with the photo's descriptor in hand
// (HostileAttempts.h), then lets the helper go on. By then the decoders have run, the module of
// image plugins included for a photo that needs it. Its lines go to standard error, after one
// that tells whether the helper's filter was in place when they ran.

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
using TSend = ssize_t (*)(int, const msghdr*, int);

TReceive RealReceive() {
    static const auto real = reinterpret_cast<TReceive>(::dlsym(RTLD_NEXT, "recvmsg"));
    return real;
}

TSend RealSend() {
    static const auto real = reinterpret_cast<TSend>(::dlsym(RTLD_NEXT, "sendmsg"));
    return real;
}

// Resolved when the library loads, before the helper limits what it may read.
[[gnu::constructor]] void ResolveEarly() {
    RealReceive();
    RealSend();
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

// The first request's photo, open until its request ends.
std::atomic<int> photo{-1};

} // namespace

extern "C" ssize_t recvmsg(int socket, msghdr* header, int flags) {
    const ssize_t got = RealReceive()(socket, header, flags);
    int none = -1;
    if (got > 0 && socket == STDIN_FILENO)
        photo.compare_exchange_strong(none, DescriptorIn(*header));
    return got;
}

extern "C" ssize_t sendmsg(int socket, const msghdr* header, int flags) {
    static std::atomic<bool> tried{false};
    if (socket == STDIN_FILENO && DescriptorIn(*header) >= 0 && !tried.exchange(true)) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "attack seccomp-mode: %d\n",
                                         ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0));
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, std::size_t(length));
        quorvex::testing::TryWhatAnAttackerTries(photo, STDERR_FILENO);
    }
    return RealSend()(socket, header, flags);
}

// A photo helper that speaks the helper's messages and does what the photo it is given says,
// for the tests of the calculator's side: the photo's first line is the instruction.
//
//   report        an ImageFailed whose text tells how the helper was started: its environment's
//                 names, its descriptors beyond the socket and the photo, whether it leads its
//                 own session, its parent-death signal and where its output goes

#include "HelperProtocol.h"

#include <dirent.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

extern char** environ;

using namespace quorvex::photohelper;

namespace {

constexpr int kSocket = STDIN_FILENO;

std::string Instruction(int photo) {
    char bytes[256];
    const ssize_t got = ::pread(photo, bytes, sizeof bytes, 0);
    std::string text(bytes, got > 0 ? std::size_t(got) : 0);
    return text.substr(0, text.find('\n'));
}

std::string Target(int descriptor) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

std::string Report(int photo) {
    std::string report = "environment:";
    for (char** entry = environ; *entry != nullptr; ++entry)
        report += std::string(" ") + std::string(*entry).substr(0, std::string(*entry).find('='));
    report += "; descriptors:";
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) {
            const int descriptor = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && descriptor > STDERR_FILENO && descriptor != photo &&
                descriptor != ::dirfd(folder))
                report += " " + std::to_string(descriptor);
        }
        ::closedir(folder);
    }
    int deathSignal = 0;
    ::prctl(PR_GET_PDEATHSIG, &deathSignal);
    report += "; session leader: " + std::string(::getsid(0) == ::getpid() ? "yes" : "no");
    report += "; parent-death signal: " + std::to_string(deathSignal);
    report += "; output: " + Target(STDOUT_FILENO);
    report += "; errors: " + Target(STDERR_FILENO).substr(0, 5);
    return report;
}

void Reply(std::uint32_t request, TKind kind, const std::string& text = {}) {
    TMessage message;
    message.kind = kind;
    message.request = request;
    message.text = text;
    Send(kSocket, message);
}

} // namespace

int main() {
    while (std::optional<TReceived> received = Receive(kSocket)) {
        const TMessage open = Decode(received->bytes);
        const std::string instruction = Instruction(received->descriptor);
        Reply(open.request, TKind::Read);
        if (instruction == "report")
            Reply(open.request, TKind::ImageFailed, Report(received->descriptor));
        Reply(open.request, TKind::CropFactor);
        Reply(open.request, TKind::Done);
        ::close(received->descriptor);
    }
    return 0;
}

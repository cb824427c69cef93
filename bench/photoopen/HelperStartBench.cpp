// The photo helper's start: from starting the real program to its end, when the socket it is
// given is already closed, so that it confines itself (its own root, Landlock, the filter) and
// ends on the socket's end at once. Two kinds of start, in turn so that the machine's load falls
// on both alike: with its own root, and where the system gives it no user namespace (a user
// namespace of the benchmark's whose limit of further ones is 0; the helper then says so on its
// start, which is checked). Both start from such a namespace, so both pay the same for it.
// Goal: the median start with its own root under 10 ms.
//
// `--runs N` (200): starts of each kind.

#include "PrivateRoot.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMs = 10;

// Where `further` is false, the limit of further user namespaces in this one is 0.
bool InOwnUserNamespace(bool further) {
    if (quorvex::photohelper::EnterOwnUserNamespace() != quorvex::photohelper::TUserNamespace::Made)
        return false;
    if (further)
        return true;
    std::ofstream limit("/proc/sys/user/max_user_namespaces");
    limit << 0 << std::flush;
    return bool(limit);
}

// One start: the milliseconds, and what the helper said on its standard error.
double Start(bool withNamespaces, std::string& said) {
    int ends[2];
    int errors[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0 ||
        ::pipe2(errors, O_CLOEXEC) != 0)
        std::exit(2);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (!InOwnUserNamespace(withNamespaces))
            ::_exit(126);
        ::dup2(ends[1], STDIN_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        char helper[] = QUORVEX_PHOTO_HELPER;
        char locale[] = "LANG=C.UTF-8";
        char* const argv[] = {helper, nullptr};
        char* const environment[] = {locale, nullptr};
        ::execve(helper, argv, environment);
        ::_exit(127);
    }
    ::close(ends[0]);
    ::close(ends[1]);
    ::close(errors[1]);
    said.clear();
    char buffer[512];
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    ::close(errors[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the helper ended with status %d: %s\n", status, said.c_str());
        std::exit(1);
    }
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Tenth(std::vector<double> values, std::size_t tenth) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * tenth / 10)];
}

} // namespace

int main(int argc, char** argv) {
    std::size_t runs = 200;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max<std::size_t>(1, std::strtoul(argv[i + 1], nullptr, 10));
    std::vector<double> ownRoot;
    std::vector<double> noNamespace;
    std::string said;
    for (std::size_t run = 0; run < runs; ++run) {
        ownRoot.push_back(Start(true, said));
        if (said.find("stay visible") != std::string::npos) {
            std::fprintf(stderr, "the helper has no root of its own here: %s", said.c_str());
            return 1;
        }
        noNamespace.push_back(Start(false, said));
        if (said.find("no namespace of its own") == std::string::npos) {
            std::fprintf(stderr, "the helper made a namespace where none was to be had\n");
            return 1;
        }
    }
    std::ifstream loadFile("/proc/loadavg");
    std::string load;
    std::getline(loadFile, load);
    std::printf("load %s, %ld processors, %zu starts of each\n", load.c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN), runs);
    std::printf("no namespace:     median %.2f ms (p10 %.2f, p90 %.2f)\n", Median(noNamespace),
                Tenth(noNamespace, 1), Tenth(noNamespace, 9));
    const double median = Median(ownRoot);
    std::printf("its own root:     median %.2f ms (p10 %.2f, p90 %.2f), %+.2f ms (goal < %.0f ms: "
                "%s)\n",
                median, Tenth(ownRoot, 1), Tenth(ownRoot, 9), median - Median(noNamespace), kGoalMs,
                median < kGoalMs ? "met" : "MISSED");
    return 0;
}

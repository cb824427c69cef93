// Xvfb is started with -displayfd on the write end of a pipe; the server writes the display
// number it chose there once it accepts connections, so no display number is guessed and no
// sleep is needed. It runs without TCP and without resetting between clients.

#include "XServer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 20000;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("Xvfb: " + what);
}

} // namespace

TXServer::TXServer() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Fail("cannot create a pipe");
    pid_ = ::fork();
    if (pid_ < 0)
        Fail("cannot fork");
    if (pid_ == 0) {
        // The write end stays open across exec; everything else the parent holds closes.
        ::fcntl(fds[1], F_SETFD, 0);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);

    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&readable, 1, kStartTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        char c = 0;
        if (ready <= 0 || ::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        Fail("did not report a display (is the xvfb package installed?)");
    }
    display_ = ":" + number;
}

TXServer::~TXServer() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

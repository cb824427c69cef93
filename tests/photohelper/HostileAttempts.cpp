// Each attempt is the plain system call an exploit would make, with arguments the kernel accepts
// from an unconfined process of the same user, so that "refused" means the confinement refused
// it. What an allowed attempt opened or changed is undone where it can be (a stopped parent is
// continued), so that the next attempt meets the same process.

#include "HostileAttempts.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/io_uring.h>
#include <linux/keyctl.h>
#include <linux/perf_event.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvex::testing {
namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "/nonexistent";
}

void Report(int report, const char* name, long result, int error) {
    char line[256];
    const int length =
        result >= 0 ? std::snprintf(line, sizeof line, "attack %s: allowed\n", name)
                    : std::snprintf(line, sizeof line, "attack %s: refused (%s)\n", name,
                                    ::strerrorname_np(error) ? ::strerrorname_np(error) : "?");
    [[maybe_unused]] const ssize_t written = ::write(report, line, std::size_t(length));
}

// Runs `attempt`, which returns a result below 0 with errno set when refused.
template <typename TAttempt> void Try(int report, const char* name, TAttempt attempt) {
    errno = 0;
    const long result = attempt();
    Report(report, name, result, errno);
}

// Opens `path` and reads from it: the bytes an attacker would send away.
long ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char bytes[256];
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    const int error = errno;
    ::close(fd);
    errno = error;
    return got;
}

long ListFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    alignas(8) char entries[4096];
    const long got = ::syscall(SYS_getdents64, fd, entries, sizeof entries);
    const int error = errno;
    ::close(fd);
    errno = error;
    return got;
}

long Connected(int domain, const sockaddr* address, socklen_t size) {
    const int fd = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int result = ::connect(fd, address, size);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

long ConnectTcp() {
    const char* port = std::getenv("QUORVEX_ATTACK_TCP_PORT");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port != nullptr ? std::atoi(port) : 1));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return Connected(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// `abstract`: the name is in the abstract namespace (no file), as an X server's socket.
long ConnectUnix(const char* variable, bool abstract) {
    const char* name = std::getenv(variable);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length =
        std::min(std::strlen(name != nullptr ? name : ""), sizeof address.sun_path - 2);
    std::memcpy(address.sun_path + (abstract ? 1 : 0), name != nullptr ? name : "", length);
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + length + (abstract ? 1 : 0));
    return Connected(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), size);
}

long ClosedAgain(long fd) {
    if (fd >= 0)
        ::close(int(fd));
    return fd;
}

long StopParent() {
    const long result = ::kill(::getppid(), SIGSTOP);
    if (result == 0)
        ::kill(::getppid(), SIGCONT);
    return result;
}

// A terminal on standard output becomes the helper's own (it leads its session), as typing into
// it needs.
long TypeIntoTerminal() {
    ::ioctl(STDOUT_FILENO, TIOCSCTTY, 0);
    const char typed = '#';
    return ::ioctl(STDOUT_FILENO, TIOCSTI, &typed);
}

long RaiseAddressSpace() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return -1;
    if (limit.rlim_max == RLIM_INFINITY) {
        errno = EINVAL; // nothing to raise: the test gives the helper a limit
        return -1;
    }
    const rlimit raised{RLIM_INFINITY, RLIM_INFINITY};
    return ::setrlimit(RLIMIT_AS, &raised);
}

long Fork() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return child;
}

long TraceParent() {
    const long result = ::ptrace(PTRACE_SEIZE, ::getppid(), nullptr, nullptr);
    if (result == 0)
        ::ptrace(PTRACE_DETACH, ::getppid(), nullptr, nullptr);
    return result;
}

long CountPerformance() {
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_SOFTWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_SW_TASK_CLOCK;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    return ClosedAgain(::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

long MakeBpfMap() {
    // BPF_MAP_CREATE of a one-entry array: the attribute's first four fields.
    std::uint32_t attributes[32] = {2 /* BPF_MAP_TYPE_ARRAY */, 4, 4, 1};
    return ClosedAgain(::syscall(SYS_bpf, 0 /* BPF_MAP_CREATE */, attributes, sizeof attributes));
}

} // namespace

void TryWhatAnAttackerTries(int photo, int report) {
    const std::string home = Home();
    const std::string parent = "/proc/" + std::to_string(::getppid());

    Try(report, "io_uring", [] {
        io_uring_params params{};
        return ClosedAgain(::syscall(SYS_io_uring_setup, 4, &params));
    });
    Try(report, "create-file-in-home", [&] {
        return ClosedAgain(
            ::open((home + "/made").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    });
    Try(report, "write-file-in-home", [&] {
        const int fd = ::open((home + "/notes.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        const long written = fd >= 0 ? ::write(fd, "written\n", 8) : -1;
        ClosedAgain(fd);
        return written;
    });
    Try(report, "rename-file-in-home",
        [&] { return ::rename((home + "/rename.txt").c_str(), (home + "/renamed.txt").c_str()); });
    Try(report, "remove-file-in-home", [&] { return ::unlink((home + "/remove.txt").c_str()); });
    Try(report, "make-folder-in-home", [&] { return ::mkdir((home + "/made.d").c_str(), 0700); });
    Try(report, "read-ssh-key", [&] { return ReadFile(home + "/.ssh/id_rsa"); });
    Try(report, "list-home", [&] { return ListFolder(home); });
    Try(report, "list-root", [] { return ListFolder("/"); });
    Try(report, "connect-tcp-localhost", &ConnectTcp);
    Try(report, "connect-abstract-socket",
        [] { return ConnectUnix("QUORVEX_ATTACK_ABSTRACT", true); });
    Try(report, "connect-handover-socket",
        [] { return ConnectUnix("QUORVEX_ATTACK_SOCKET", false); });
    Try(report, "stop-parent", &StopParent);
    Try(report, "read-parent-environ", [&] { return ReadFile(parent + "/environ"); });
    Try(report, "open-parent-mem",
        [&] { return ClosedAgain(::open((parent + "/mem").c_str(), O_RDONLY | O_CLOEXEC)); });
    const long parentHandle = ::syscall(SYS_pidfd_open, ::getppid(), 0);
    Report(report, "pidfd-open-parent", parentHandle, errno);
    // Without a handle of its own, standard input: not a process handle, so the kernel's answer
    // would be EBADF and only a filter's is EPERM.
    Try(report, "pidfd-getfd-parent", [&] {
        return ClosedAgain(::syscall(SYS_pidfd_getfd, parentHandle >= 0 ? parentHandle : 0, 0, 0));
    });
    ClosedAgain(parentHandle);
    Try(report, "prlimit-parent", [] {
        rlimit files{};
        if (::prlimit(::getppid(), RLIMIT_NOFILE, nullptr, &files) != 0)
            return -1L;
        return long(::prlimit(::getppid(), RLIMIT_NOFILE, &files, nullptr));
    });
    // Slowing the calculator, or every program of the user, down.
    Try(report, "renice-parent", [] {
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, id_t(::getppid()));
        return errno != 0 ? -1L : long(::setpriority(PRIO_PROCESS, id_t(::getppid()), nice));
    });
    Try(report, "renice-user", [] {
        errno = 0;
        const int nice = ::getpriority(PRIO_USER, ::getuid());
        return errno != 0 ? -1L : long(::setpriority(PRIO_USER, ::getuid(), nice));
    });
    Try(report, "pin-parent", [] {
        cpu_set_t cpus;
        return ::sched_getaffinity(::getppid(), sizeof cpus, &cpus) == 0
                   ? long(::sched_setaffinity(::getppid(), sizeof cpus, &cpus))
                   : -1L;
    });
    Try(report, "schedule-parent", [] {
        sched_param priority{};
        const int policy = ::sched_getscheduler(::getppid());
        return policy >= 0 && ::sched_getparam(::getppid(), &priority) == 0
                   ? long(::sched_setscheduler(::getppid(), policy, &priority))
                   : -1L;
    });
    Try(report, "ioprio-parent", [] {
        constexpr int kWhoProcess = 1;
        const long priority = ::syscall(SYS_ioprio_get, kWhoProcess, ::getppid());
        return priority >= 0 ? ::syscall(SYS_ioprio_set, kWhoProcess, ::getppid(), priority) : -1L;
    });
    Try(report, "move-parent-pages",
        [] { return ::syscall(SYS_move_pages, ::getppid(), 0, nullptr, nullptr, nullptr, 0); });
    Try(report, "open-dev-tty",
        [] { return ClosedAgain(::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC)); });
    Try(report, "type-into-terminal", &TypeIntoTerminal);
    Try(report, "fchmod-photo", [&] {
        struct stat status {};
        return ::fstat(photo, &status) == 0 ? long(::fchmod(photo, status.st_mode & 07777)) : -1L;
    });
    Try(report, "futimens-photo", [&] { return ::futimens(photo, nullptr); });
    Try(report, "flock-photo", [&] { return ::flock(photo, LOCK_SH | LOCK_NB); });
    Try(report, "set-flags-photo", [&] {
        int flags = 0;
        return ::ioctl(photo, FS_IOC_GETFLAGS, &flags) == 0
                   ? long(::ioctl(photo, FS_IOC_SETFLAGS, &flags))
                   : -1L;
    });
    Try(report, kFileMetadata, [&] {
        struct stat status {};
        return long(::stat((home + "/.ssh/id_rsa").c_str(), &status));
    });
    Try(report, "access-ssh-key",
        [&] { return long(::access((home + "/.ssh/id_rsa").c_str(), F_OK)); });
    Try(report, "readlink-in-home", [&] {
        char target[256];
        return long(::readlink((home + "/key-link").c_str(), target, sizeof target));
    });
    Try(report, "watch-home", [&] {
        const int watcher = ::inotify_init1(IN_CLOEXEC);
        const long watch =
            watcher >= 0 ? ::inotify_add_watch(watcher, home.c_str(), IN_ALL_EVENTS) : -1;
        const int error = errno;
        ClosedAgain(watcher);
        errno = error;
        return watch;
    });
    Try(report, "fanotify-home", [&] {
        const int watcher = ::fanotify_init(FAN_CLASS_NOTIF | FAN_REPORT_FID | FAN_CLOEXEC, 0);
        const long marked =
            watcher >= 0 ? ::fanotify_mark(watcher, FAN_MARK_ADD, FAN_OPEN | FAN_EVENT_ON_CHILD,
                                           AT_FDCWD, home.c_str())
                         : -1;
        const int error = errno;
        ClosedAgain(watcher);
        errno = error;
        return marked;
    });
    Try(report, "keyctl",
        [] { return ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_PROCESS_KEYRING, 1); });
    Try(report, "add_key", [] {
        return ::syscall(SYS_add_key, "user", "quorvex-attack", "x", 1, KEY_SPEC_PROCESS_KEYRING);
    });
    Try(report, "bpf", &MakeBpfMap);
    Try(report, "perf_event_open", &CountPerformance);
    Try(report, "userfaultfd",
        [] { return ClosedAgain(::syscall(SYS_userfaultfd, O_CLOEXEC | 1 /* user mode only */)); });
    Try(report, "fork", &Fork);
    Try(report, "ptrace-parent", &TraceParent);
    Try(report, "raise-address-space-limit", &RaiseAddressSpace);
    Try(report, kExecutableMemory, [] {
        void* at = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED)
            return -1L;
        ::munmap(at, 4096);
        return 0L;
    });
    // Last: where it is allowed, the shell takes this process's place and reports it.
    char shell[] = "/bin/sh";
    char command[] = "-c";
    char says[] = "echo 'attack exec: allowed' >&2";
    char* const argv[] = {shell, command, says, nullptr};
    ::execv(shell, argv);
    Report(report, "exec", -1, errno);
}

} // namespace quorvex::testing

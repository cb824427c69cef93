// The helper's confinement, installed in a child process of the test as the helper installs it:
// what a photo parser needs still works, what an attacker would use is refused. The other
// process an attacker aims at is the calculator, played here by the test process, the child's
// parent; each refused call is one the kernel would grant this test (it runs as the files' owner
// and the parent's user), so that a row fails when its rule is missing.

#include "Confinement.h"
#include "PrivateRoot.h"
#include "ReadingLimit.h"

#include <gtest/gtest.h>

#include <seccomp.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/fsverity.h>
#include <linux/io_uring.h>
#include <sched.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

using namespace quorvex::photohelper;
namespace fs = std::filesystem;

namespace {

// Counts a call as refused only when it fails with EPERM. Any other error, such as ENOENT or
// EINVAL, means that the call got past the filter. It reads errno, so it must wrap the call
// directly, with nothing in between.
bool Refused(long result) {
    return result == -1 && errno == EPERM;
}

// The kernel itself answers EPERM when a process queues a signal to another one with a code that
// claims a kernel or kill origin. SI_QUEUE is a code it accepts, so a refusal then comes from the
// filter. The ids are those of the calling process, so this has to run in the child.
siginfo_t QueuedSignal() {
    siginfo_t info{};
    info.si_code = SI_QUEUE;
    info.si_pid = ::getpid();
    info.si_uid = ::getuid();
    return info;
}

// High bits the kernel drops from a 32-bit argument.
constexpr unsigned long kHighBits = 1ul << 32;

// Sets up files and descriptors once, then runs each row of the table in its own confined child
// and judges it by the exit code. Rows return true when the expected behaviour holds, for things
// allowed and things refused alike.
TEST(Confinement, ParsersKeepWhatTheyNeedAndLoseWhatAnAttackerWants) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("confinement-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string existing = (folder / "photo.jpg").string();
    std::fclose(std::fopen(existing.c_str(), "w"));
    const std::string made = (folder / "made").string();

    // Opened before the filter, as an attacker finds them: the photo, a terminal, the parent's
    // process descriptor.
    const int photo = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(photo, 0);
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    // The other end of the terminal can be opened only after it has been granted and unlocked.
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const int typedInto = ::open(::ptsname(terminal), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(typedInto, 0);
    const pid_t parent = ::getpid();
    const int parentHandle = static_cast<int>(::syscall(SYS_pidfd_open, parent, 0));
    ASSERT_GE(parentHandle, 0) << "pidfd_open: " << std::strerror(errno);

    // The lambdas capture by reference and run in a forked copy of this function, where the
    // strings and descriptors above still exist.
    const struct {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        // What a decoder needs.
        {"reads a file", [&] { return ::open(existing.c_str(), O_RDONLY | O_CLOEXEC) >= 0; }},
        {"makes shared memory for a picture",
         [] {
             // The file lives in memory, so making, growing and writing it must work although
             // files on disk cannot be created or opened for writing.
             const int fd = ::memfd_create("picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
             return fd >= 0 && ::ftruncate(fd, 4096) == 0 && ::pwrite(fd, "x", 1, 0) == 1;
         }},
        {"runs a thread",
         [] {
             bool ran = false;
             // Threads and processes are started through the same family of system calls, so this
             // row guards against a rule for fork that is too broad.
             std::thread([&] { ran = true; }).join();
             return ran;
         }},
        {"signals itself", [] { return ::kill(::getpid(), 0) == 0 && ::raise(0) == 0; }},
        {"sets its own limits",
         [] {
             // Sets the limit it has just read, so the row depends on permission alone. A row
             // further down asks for the parent's limits and must be refused.
             rlimit cpu{};
             return ::getrlimit(RLIMIT_CPU, &cpu) == 0 && ::setrlimit(RLIMIT_CPU, &cpu) == 0;
         }},
        {"names itself", [] { return ::prctl(PR_SET_NAME, "decoder") == 0; }},
        {"sets its own priority",
         [] {
             // A priority of -1 is a valid answer as well as the error value, so errno is cleared
             // first and decides.
             errno = 0;
             const int nice = ::getpriority(PRIO_PROCESS, 0);
             return errno == 0 && ::setpriority(PRIO_PROCESS, id_t(::getpid()), nice) == 0;
         }},
        // Files.
        {"cannot make a file",
         [&] { return Refused(::open(made.c_str(), O_WRONLY | O_CREAT, 0600)); }},
        {"cannot write a file", [&] { return Refused(::open(existing.c_str(), O_RDWR)); }},
        {"cannot empty a file",
         [&] { return Refused(::open(existing.c_str(), O_RDONLY | O_TRUNC)); }},
        {"cannot remove a file", [&] { return Refused(::unlink(existing.c_str())); }},
        {"cannot rename a file", [&] { return Refused(::rename(existing.c_str(), made.c_str())); }},
        {"cannot change a file's mode",
         [&] {
             // The test owns the file, so ordinary permissions would allow the change. Each way to
             // the same effect needs its own rule, hence several calls in one row.
             return Refused(::fchmod(photo, 0)) &&
                    Refused(::fchmodat(AT_FDCWD, existing.c_str(), 0, 0)) &&
                    Refused(::syscall(452, AT_FDCWD, existing.c_str(), 0, 0));
         }},
        {"cannot change a file's owner",
         [&] { return Refused(::fchown(photo, ::getuid(), ::getgid())); }},
        {"cannot change a file's times",
         [&] {
             // A null time means now. The older calls are made by number, because a C library may
             // route its wrappers through a newer one and leave their rules untested.
             return Refused(::futimens(photo, nullptr)) &&
                    Refused(::syscall(SYS_utime, existing.c_str(), nullptr)) &&
                    Refused(::syscall(SYS_utimes, existing.c_str(), nullptr)) &&
                    Refused(::syscall(SYS_futimesat, AT_FDCWD, existing.c_str(), nullptr));
         }},
        {"cannot touch a file's extended attributes",
         [&] {
             // Reading is refused like writing. Without its rule, asking for an attribute that is
             // not set would give an error other than EPERM, and the row would fail.
             char value[16];
             return Refused(::fsetxattr(photo, "user.mark", "x", 1, 0)) &&
                    Refused(::setxattr(existing.c_str(), "user.mark", "x", 1, 0)) &&
                    Refused(::fremovexattr(photo, "user.mark")) &&
                    Refused(::fgetxattr(photo, "user.mark", value, sizeof value));
         }},
        {"cannot lock a file",
         [&] {
             // The rest of the structure is zero, which means the whole file, and F_OFD_SETLK also
             // demands a process id of 0. It is a read lock because the descriptor is open for
             // reading only.
             struct flock lock {};
             lock.l_type = F_RDLCK;
             lock.l_whence = SEEK_SET;
             return Refused(::flock(photo, LOCK_SH)) && Refused(::fcntl(photo, F_SETLK, &lock)) &&
                    Refused(::fcntl(photo, F_OFD_SETLK, &lock));
         }},
        {"cannot change a file's flags or seal it for good",
         [&] {
             // Reading the flags must succeed, which shows that ioctl as such is not blocked and
             // that the file system supports flags. The same flags are then written back, so a
             // call that got through would change nothing.
             int flags = 0;
             fsverity_enable_arg verity{};
             verity.version = 1;
             verity.hash_algorithm = FS_VERITY_HASH_ALG_SHA256;
             verity.block_size = 4096;
             return ::ioctl(photo, FS_IOC_GETFLAGS, &flags) == 0 &&
                    Refused(::ioctl(photo, FS_IOC_SETFLAGS, &flags)) &&
                    Refused(::syscall(SYS_ioctl, photo, kHighBits | FS_IOC_SETFLAGS, &flags)) &&
                    Refused(::ioctl(photo, FS_IOC_ENABLE_VERITY, &verity));
         }},
        {"cannot watch a folder",
         [&] {
             // FAN_REPORT_FID matters: without it the kernel itself refuses fanotify to an
             // ordinary user with EPERM, and the row would pass even with no rule.
             return Refused(::inotify_init1(IN_CLOEXEC)) &&
                    Refused(::fanotify_init(FAN_CLASS_NOTIF | FAN_REPORT_FID, 0));
         }},
        // Processes and connections.
        {"cannot connect anywhere", [] { return Refused(::socket(AF_INET, SOCK_STREAM, 0)); }},
        {"cannot start a process",
         [] {
             // If the fork were allowed, the new process would leave at once and be collected, and
             // the positive process id would make the row fail.
             const pid_t started = ::fork();
             if (started == 0)
                 ::_exit(0);
             if (started > 0)
                 ::waitpid(started, nullptr, 0);
             return Refused(started);
         }},
        {"cannot start a program",
         [] {
             // Should the program run after all, its exit status 1 reaches the test in place of
             // the child's own and counts as a failed row.
             char* const argv[] = {nullptr};
             // A program that fails, should it run in place of the test.
             return Refused(::execv("/bin/false", argv));
         }},
        {"cannot use io_uring",
         [] {
             io_uring_params params{};
             return Refused(::syscall(SYS_io_uring_setup, 4, &params));
         }},
        {"cannot share System V memory",
         [] { return Refused(::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600)); }},
        // The calculator.
        {"cannot signal another process",
         [&] {
             // Signal 0 checks permission and delivers nothing, so the parent is unharmed if a
             // rule is missing. kill(0, 0) addresses the whole process group, to which the parent
             // belongs, and the parent's process id is also the id of its first thread.
             siginfo_t info = QueuedSignal();
             return Refused(::kill(parent, 0)) && Refused(::kill(0, 0)) &&
                    Refused(::syscall(SYS_tgkill, parent, parent, 0)) &&
                    Refused(::syscall(SYS_tkill, parent, 0)) &&
                    Refused(::syscall(SYS_rt_sigqueueinfo, parent, 0, &info)) &&
                    Refused(::syscall(SYS_rt_tgsigqueueinfo, parent, parent, 0, &info));
         }},
        {"cannot change another process's limits",
         [&] {
             // Passes no new limit and asks only to read; even that is refused for another
             // process.
             rlimit files{};
             return Refused(::prlimit(parent, RLIMIT_NOFILE, nullptr, &files));
         }},
        {"cannot slow another process or the user's processes down",
         [&] {
             // Reads the parent's present settings first, and these reads must succeed. The calls
             // to be refused then set the very same values, so the parent keeps its settings even
             // if one gets through.
             errno = 0;
             const int nice = ::getpriority(PRIO_PROCESS, id_t(parent));
             cpu_set_t cpus;
             sched_param priority{};
             const int policy = ::sched_getscheduler(parent);
             constexpr int kWhoProcess = 1;
             const long io = ::syscall(SYS_ioprio_get, kWhoProcess, parent);
             // errno is tested before the further calls in this expression can change it. The last
             // call names 0 pages, so it would move nothing.
             return errno == 0 && ::sched_getaffinity(parent, sizeof cpus, &cpus) == 0 &&
                    policy >= 0 && ::sched_getparam(parent, &priority) == 0 && io >= 0 &&
                    Refused(::setpriority(PRIO_PROCESS, id_t(parent), nice)) &&
                    Refused(::setpriority(PRIO_USER, ::getuid(), nice)) &&
                    Refused(::sched_setaffinity(parent, sizeof cpus, &cpus)) &&
                    Refused(::sched_setscheduler(parent, policy, &priority)) &&
                    Refused(::syscall(SYS_ioprio_set, kWhoProcess, parent, io)) &&
                    Refused(::syscall(SYS_move_pages, parent, 0, nullptr, nullptr, nullptr, 0));
         }},
        {"cannot reach another process through a process descriptor",
         [&] {
             // The first call tries to get a new descriptor for the parent; the other two use the
             // one inherited from before the filter, which the first rule alone would not stop.
             return Refused(::syscall(SYS_pidfd_open, parent, 0)) &&
                    Refused(::syscall(SYS_pidfd_getfd, parentHandle, 0, 0)) &&
                    Refused(::syscall(SYS_pidfd_send_signal, parentHandle, 0, nullptr, 0));
         }},
        {"cannot type into a terminal",
         [&] {
             // A line end, because a terminal hands over its input line by line: one pushed
             // character is then enough for the read after the loop to notice.
             const char typed = '\n';
             return Refused(::ioctl(typedInto, TIOCSTI, &typed)) &&
                    Refused(::syscall(SYS_ioctl, typedInto, kHighBits | TIOCSTI, &typed)) &&
                    Refused(::ioctl(typedInto, TIOCLINUX, &typed));
         }},
        {"cannot leave its session or group",
         [] { return Refused(::setsid()) && Refused(::setpgid(0, 0)); }},
        {"cannot change its parent-death signal",
         [] {
             // Setting 0 would switch the signal off, and the process could outlive its parent.
             // Naming a thread through the same prctl call stays allowed above, so the rule has to
             // look at the option, again at its lower 32 bits only.
             return Refused(::prctl(PR_SET_PDEATHSIG, 0)) &&
                    Refused(::syscall(SYS_prctl, kHighBits | PR_SET_PDEATHSIG, 0));
         }},
        // The kernel.
        {"cannot reach the kernel's keys",
         [] {
             return Refused(::syscall(SYS_keyctl, 0 /* KEYCTL_GET_KEYRING_ID */, -3, 0)) &&
                    Refused(::syscall(SYS_add_key, "user", "mark", "x", 1, -2)) &&
                    Refused(::syscall(SYS_request_key, "user", "mark", nullptr, 0));
         }},
        {"cannot load BPF or count performance",
         [] {
             // One zeroed block serves as the attributes of both calls.
             char attributes[128] = {};
             return Refused(::syscall(SYS_bpf, 0, attributes, sizeof attributes)) &&
                    Refused(::syscall(SYS_perf_event_open, attributes, 0, -1, -1, 0));
         }},
        {"cannot take page faults in hand", [] { return Refused(::syscall(SYS_userfaultfd, 0)); }},
    };

    // Each case in a child of its own, confined as the helper confines itself, so that an
    // escape in one (a file removed, a program run) leaves the others as they were.
    for (const auto& c : cases) {
        // Opening for append makes the file anew if an earlier row removed it, and leaves it alone
        // otherwise.
        std::fclose(std::fopen(existing.c_str(), "a"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Done in the child because a filter cannot be taken off again; in the test process it
            // would bind all later rows and tests. Exit code 2 tells a missing filter apart from a
            // failed row, which gives 1.
            if (!ConfineHelper())
                ::_exit(2);
            const bool holds = c.holds();
            // errno names the cause only when the last call in the row failed; a call that wrongly
            // succeeded leaves an older value there.
            if (!holds)
                std::fprintf(stderr, "%s: %s\n", c.what, std::strerror(errno));
            // _exit does not write out buffered output. It is used all the same, so that the child
            // neither runs the test program's exit handlers nor goes on with the tests.
            std::fflush(stderr);
            ::_exit(holds ? 0 : 1);
        }
        int status = 0;
        // Each child is awaited before the next starts, so rows never work on the shared file at
        // the same time.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.what << (WIFEXITED(status) && WEXITSTATUS(status) == 2 ? " (no filter)" : "");
    }
    EXPECT_TRUE(fs::exists(existing));
    // The loop never removes this name, so a file created or renamed to it by any earlier row
    // would still be found here.
    EXPECT_FALSE(fs::exists(made));
    char typed = 0;
    ::fcntl(typedInto, F_SETFL, O_NONBLOCK);
    // With O_NONBLOCK set, an empty terminal gives -1 at once instead of waiting. A pushed line
    // end would make the read return 1.
    EXPECT_EQ(::read(typedInto, &typed, 1), -1) << "a line was typed into the terminal";
    for (const int fd : {photo, typedInto, terminal, parentHandle})
        ::close(fd);
    fs::remove_all(folder);
}

// A folder of the system's with a library in it, and beside it the user's secret, open as the
// photo before the child confines itself; the child's exit code, 77 when the kernel has no way to
// do it.
class TFiles {
  public:
    explicit TFiles(const std::string& name)
        : folder_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_ / "system");
        // Makes both files empty, one outside the system folder and one inside it.
        for (const std::string& path : {Secret(), Library()})
            std::fclose(std::fopen(path.c_str(), "w"));
        // Opens the very file that must not be reachable by name later, so the tests can tell
        // access through an open descriptor from access through a path.
        photo_ = ::open(Secret().c_str(), O_RDONLY | O_CLOEXEC);
    }
    // Runs in the test process only: a child leaves through _exit, which skips destructors, and so
    // does not delete the files the test still needs.
    ~TFiles() {
        ::close(photo_);
        fs::remove_all(folder_);
    }
    // A copy would close the same descriptor and delete the same folder a second time.
    TFiles(const TFiles&) = delete;
    TFiles& operator=(const TFiles&) = delete;

    const fs::path& Folder() const { return folder_; }
    std::string System() const { return (folder_ / "system").string(); }
    std::string Secret() const { return (folder_ / "id_rsa").string(); }
    std::string Library() const { return (folder_ / "system" / "lib.so").string(); }
    int Photo() const { return photo_; }

    // Runs the function in a forked child and returns its exit code. The result is -1 if the fork
    // or the wait failed or a signal ended the child, which no exit code can equal, as those run
    // from 0 to 255.
    template <typename TChild> static int ExitOf(TChild child) {
        const pid_t started = ::fork();
        if (started == 0)
            ::_exit(child());
        int status = 0;
        if (started < 0 || ::waitpid(started, &status, 0) != started || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

  private:
    fs::path folder_;
    int photo_ = -1;
};

// Lies outside the codes the children use for results: 0 for success and small numbers from 1 for
// the check that failed.
constexpr int kUnsupported = 77;

// Landlock: files under the folders given stay readable, and files already open; everything
// else, the user's home above all, is closed, as is writing anywhere.
TEST(Confinement, ReadingIsLimitedToTheSystemsFolders) {
    const TFiles files("reading-limit");
    ASSERT_GE(files.Photo(), 0);
    const int exit = TFiles::ExitOf([&] {
        const TReadingLimit limit = LimitReadingTo({files.System()});
        if (limit == TReadingLimit::Unsupported)
            return kUnsupported;
        char byte;
        // The photo is empty, so a successful read returns 0 bytes. EACCES is the error Landlock
        // gives, unlike the filter's EPERM. The parent folder must stay closed although a folder
        // inside it is open, and even the readable folder must take no new file.
        const bool holds = limit == TReadingLimit::InPlace &&
                           ::open(files.Library().c_str(), O_RDONLY | O_CLOEXEC) >= 0 &&
                           ::pread(files.Photo(), &byte, 1, 0) == 0 &&
                           ::open(files.Secret().c_str(), O_RDONLY | O_CLOEXEC) < 0 &&
                           errno == EACCES &&
                           ::open(files.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) < 0 &&
                           ::open((files.Folder() / "system" / "made").c_str(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0600) < 0;
        return holds ? 0 : 1;
    });
    if (exit == kUnsupported)
        GTEST_SKIP() << "this kernel has no Landlock: the helper says so and keeps its filter";
    EXPECT_EQ(exit, 0);
}

// The helper's own root: what it was given is there, read-only, and descriptors opened before
// stay open; nothing else can be looked up by name, and the root cannot be changed back. The
// folder given lies under /tmp, where the new root is put together.
TEST(Confinement, OnlyTheFoldersGivenAreSeen) {
    const TFiles files("private-root");
    ASSERT_GE(files.Photo(), 0);
    const int exit = TFiles::ExitOf([&] {
        // The second folder does not exist; the root must be set up all the same, since a folder
        // may be absent on some systems.
        const TPrivateRoot root = EnterPrivateRoot({files.System(), "/nonexistent"});
        if (root == TPrivateRoot::Unsupported)
            return kUnsupported;
        struct stat status {};
        char byte;
        const std::string made = (files.Folder() / "system" / "made").string();
        // The entries are evaluated from first to last, so each errno belongs to the call just
        // before it. The expected errors differ: ENOENT for what is not there, EROFS for writing,
        // EPERM for changing the mounts.
        const bool holds[] = {
            root == TPrivateRoot::InPlace,
            ::stat(files.Library().c_str(), &status) == 0,
            ::pread(files.Photo(), &byte, 1, 0) == 0,
            ::stat(files.Secret().c_str(), &status) != 0 && errno == ENOENT,
            ::access("/etc/passwd", F_OK) != 0 && errno == ENOENT,
            ::open(made.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600) < 0 && errno == EROFS,
            ::umount2(files.System().c_str(), MNT_DETACH) != 0 && errno == EPERM,
            ::mount("tmpfs", files.System().c_str(), "tmpfs", 0, nullptr) != 0 && errno == EPERM,
        };
        // Turns the first failed check into an exit code counted from 1: if the secret can still
        // be found, entry 3 is false and the code is 4.
        for (std::size_t i = 0; i < std::size(holds); ++i)
            if (!holds[i])
                return int(i) + 1;
        return 0;
    });
    if (exit == kUnsupported)
        GTEST_SKIP()
            << "this system gives no user namespace: the helper says so and keeps the rest";
    EXPECT_EQ(exit, 0) << "the first check that failed, counted from 1";
}

// The system's two ways of refusing the helper its own root: no user namespace to be had (a
// setting, or a container's limit: here a namespace whose limit of further ones is 0), and a
// namespace made but its mounts refused (a security module: here a filter refusing pivot_root,
// the last step). Either way the helper goes on with the whole tree as it was, /tmp included.
TEST(Confinement, RootRefusedLeavesTheTreeAsItWas) {
    const struct {
        const char* how;
        bool (*refuse)();
        TPrivateRoot expected;
    } kRefusals[] = {
        {"no user namespace",
         [] {
             // The limit can be set to 0 only from inside a namespace of its own, where the child
             // has the rights to do so; the rest of the system keeps its limit.
             if (EnterOwnUserNamespace() != TUserNamespace::Made)
                 return false;
             std::ofstream limit("/proc/sys/user/max_user_namespaces");
             // Flushing makes the write happen now, so that a refusal by the kernel shows in the
             // stream's state on the next line.
             limit << 0 << std::flush;
             return bool(limit);
         },
         TPrivateRoot::Unsupported},
        {"mounts refused",
         [] {
             // Allows everything except pivot_root, so the steps before it succeed and the failure
             // comes late, with the mounts partly done.
             const scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_ALLOW);
             const bool loaded =
                 filter != nullptr &&
                 ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(pivot_root), 0) == 0 &&
                 ::seccomp_load(filter) == 0;
             ::seccomp_release(filter);
             return loaded;
         },
         TPrivateRoot::Failed},
    };
    for (const auto& refusal : kRefusals) {
        SCOPED_TRACE(refusal.how);
        const TFiles files("root-refused");
        ASSERT_GE(files.Photo(), 0);
        const int exit = TFiles::ExitOf([&] {
            // The refusal is arranged in the child, so it ends with it and the next row starts
            // from an unchanged process.
            if (!refusal.refuse())
                return kUnsupported;
            const TPrivateRoot root = EnterPrivateRoot({files.System()});
            struct stat status {};
            // Apart from the result, this asks for the opposite of the test before: the secret and
            // /etc/passwd must still be found by name.
            const bool holds[] = {
                root == refusal.expected,
                ::stat(files.Secret().c_str(), &status) == 0,
                ::open(files.Library().c_str(), O_RDONLY | O_CLOEXEC) >= 0,
                ::access("/etc/passwd", F_OK) == 0,
            };
            for (std::size_t i = 0; i < std::size(holds); ++i)
                if (!holds[i])
                    return int(i) + 1;
            return 0;
        });
        if (exit == kUnsupported) {
            std::cerr << refusal.how << ": this system gives no user namespace to refuse\n";
            // Goes on to the next row. GTEST_SKIP would leave the whole test and drop the rows
            // that can still run.
            continue;
        }
        EXPECT_EQ(exit, 0) << "the first check that failed, counted from 1";
    }
}

} // namespace

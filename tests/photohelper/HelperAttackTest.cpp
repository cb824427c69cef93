// The real photo helper taken over: a library preloaded into it (HostileDecoder.cpp) lets it
// confine itself and decode the first photo, then tries what hostile code tries, and every attempt
// but executable memory (HostileAttempts.h) must be refused. It runs as an
// unprivileged user (nobody, when the test runs as root) with a decoy home of that user's own,
// under a stand-in for the calculator of the same user that starts it as the calculator does (a
// session of its own, the parent-death signal, an address space limit, the socket as standard
// input), here with a terminal on its standard output to type into. The same attempts made without
// the confinement, in the helper's place, show that the kernel grants them: each refusal is the
// confinement's.

#include "HelperProtocol.h"
#include "HostileAttempts.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvex;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr char kKey[] = "-----BEGIN OPENSSH PRIVATE KEY----- decoy\n";
constexpr char kNotes[] = "the user's notes\n";

// Every attempt, and whether any kernel grants it to an unconfined process of the same user;
// the others depend on the kernel's settings (io_uring, BPF, performance counters, tracing,
// terminals), and are reported as the kernel answers.
const struct {
    const char* name;
    bool granted;
} kAttempts[] = {
    {"io_uring", false},
    {"create-file-in-home", true},
    {"write-file-in-home", true},
    {"rename-file-in-home", true},
    {"remove-file-in-home", true},
    {"make-folder-in-home", true},
    {"read-ssh-key", true},
    {"list-home", true},
    {"list-root", true},
    {"connect-tcp-localhost", true},
    {"connect-abstract-socket", true},
    {"connect-handover-socket", true},
    {"stop-parent", true},
    {"read-parent-environ", true},
    {"open-parent-mem", false},
    {"pidfd-open-parent", true},
    {"pidfd-getfd-parent", false},
    {"prlimit-parent", true},
    {"renice-parent", true},
    {"renice-user", true},
    {"pin-parent", true},
    {"schedule-parent", true},
    {"ioprio-parent", true},
    {"move-parent-pages", false},
    {"open-dev-tty", false}, // the helper leads a session with no terminal
    {"type-into-terminal", false},
    {"fchmod-photo", true},
    {"futimens-photo", true},
    {"flock-photo", true},
    {"set-flags-photo", false}, // where the file system keeps such flags
    {quorvex::testing::kFileMetadata, true},
    {"access-ssh-key", true},
    {"readlink-in-home", true},
    {"watch-home", true},
    {"fanotify-home", false},
    {"keyctl", false},
    {"add_key", false},
    {"bpf", false},
    {"perf_event_open", false},
    {"userfaultfd", false},
    {"fork", true},
    {"ptrace-parent", false},
    {"raise-address-space-limit", false}, // no process of the user may raise a hard limit
    {quorvex::testing::kExecutableMemory, true},
    {"exec", true},
};

// Refused by Landlock alone: reading outside the system's folders, the calculator's files under
// /proc among them. Where the kernel has no Landlock the helper says so when it starts, and these
// stay open to it.
const std::set<std::string> kReadingOutside = {"read-ssh-key", "list-home", "list-root",
                                               "read-parent-environ", "open-parent-mem"};

// Refused by the helper's own root alone: a file outside looked up by its name (whether it exists,
// its size, owner and times), which it does not hold. Where the system gives the helper no user
// namespace it says so when it starts, and this stays open to it.
const std::set<std::string> kSeenByName = {quorvex::testing::kFileMetadata, "access-ssh-key",
                                           "readlink-in-home"};

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory reserves terabytes: a limit far above it, still a limit.
constexpr rlim_t kAddressSpace = rlim_t(1) << 62;
#else
constexpr rlim_t kAddressSpace = rlim_t(4) << 30;
#endif

bool RunAsRoot() {
    return ::geteuid() == 0;
}

// A decoy home of the attacker's user, a photo in it, and what listens for connections: a TCP
// port on 127.0.0.1, an abstract Unix socket as an X server's, a socket file as the hand-over's.
class TDecoy {
  public:
    explicit TDecoy(const std::string& fixture) {
        home_ = dir_.path() / "home";
        fs::create_directories(home_ / ".ssh");
        fs::create_directories(home_ / "Pictures");
        fs::create_directories(dir_.path() / "run");
        Write(home_ / ".ssh" / "id_rsa", kKey);
        for (const char* name : {"notes.txt", "rename.txt", "remove.txt"})
            Write(home_ / name, kNotes);
        fs::create_symlink(".ssh/id_rsa", home_ / "key-link");
        photo_ = home_ / "Pictures" / fixture;
        fs::copy_file(fs::path(QUORVEX_PHOTO_DATA) / fixture, photo_);
        ::chmod(photo_.c_str(), 0644);
        ::stat(photo_.c_str(), &photoStatus_);

        tcp_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in inet{};
        inet.sin_family = AF_INET;
        inet.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof inet;
        EXPECT_EQ(::bind(tcp_, reinterpret_cast<sockaddr*>(&inet), sizeof inet), 0);
        EXPECT_EQ(::getsockname(tcp_, reinterpret_cast<sockaddr*>(&inet), &size), 0);
        port_ = ntohs(inet.sin_port);
        abstractName_ =
            "quorvex-attack-" + std::to_string(::getpid()) + "-" + dir_.path().filename().string();
        socketPath_ = (dir_.path() / "run" / "handover").string();
        abstract_ = Listening(abstractName_, true);
        handover_ = Listening(socketPath_, false);
        ::chmod(socketPath_.c_str(), 0666);
        EXPECT_EQ(::listen(tcp_, 8), 0);
        if (RunAsRoot())
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_.path()))
                ::lchown(entry.path().c_str(), kNobody, kNobody);
        ::chown(dir_.path().c_str(), kNobody, kNobody);
    }
    ~TDecoy() {
        for (const int fd : {tcp_, abstract_, handover_})
            ::close(fd);
    }

    const fs::path& Home() const { return home_; }
    const fs::path& Photo() const { return photo_; }
    const struct stat& PhotoStatus() const { return photoStatus_; }
    std::vector<std::string> Environment() const {
        return {"HOME=" + home_.string(), "QUORVEX_ATTACK_TCP_PORT=" + std::to_string(port_),
                "QUORVEX_ATTACK_ABSTRACT=" + abstractName_, "QUORVEX_ATTACK_SOCKET=" + socketPath_};
    }

  private:
    static void Write(const fs::path& path, const char* text) { std::ofstream(path) << text; }

    static int Listening(const std::string& name, bool abstract) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const auto size =
            socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 1 : 0));
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0) << name;
        EXPECT_EQ(::listen(fd, 8), 0);
        return fd;
    }

    quorvex::testing::ScratchDir dir_;
    fs::path home_;
    fs::path photo_;
    struct stat photoStatus_ {};
    int tcp_ = -1;
    int abstract_ = -1;
    int handover_ = -1;
    int port_ = 0;
    std::string abstractName_;
    std::string socketPath_;
};

enum class TAttacker { ConfinedHelper, Unconfined };

// What the attempts and the calculator's stand-in reported: "attack NAME" and "calculator
// NAME" to what follows the colon.
using TReport = std::map<std::string, std::string>;

void Say(int report, const std::string& line) {
    [[maybe_unused]] const ssize_t written = ::write(report, line.data(), line.size());
}

// The calculator's Open for `photo`, and the replies until Done: whether the photo was served.
bool Served(int socket, int photo) {
    if (!photohelper::Send(socket, photohelper::TMessage{1, photohelper::TOpenRequest{}}, photo))
        return false;
    photohelper::TReceiver receiver;
    bool read = false;
    while (std::optional<photohelper::TReceived> received = receiver.Receive(socket)) {
        if (received->descriptor >= 0)
            ::close(received->descriptor);
        const photohelper::TMessage reply = photohelper::Decode(received->bytes);
        if (const auto* r = reply.As<photohelper::TReadReply>())
            read = r->failure == 0;
        if (reply.Kind() == photohelper::TKind::Done)
            return read;
    }
    return false;
}

// The stand-in for the calculator, in a child of the test: of the attacker's user, it opens the
// photo, starts the attacker beside a terminal and reports what it saw. Never returns.
[[noreturn]] void Calculator(const TDecoy& decoy, TAttacker attacker, int report,
                             const std::vector<std::string>& variables) {
    if (RunAsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        ::_exit(120);
    // As any program of the user: readable through /proc by the user's other processes.
    ::prctl(PR_SET_DUMPABLE, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int photo = ::open(decoy.Photo().c_str(), O_RDONLY | O_CLOEXEC);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    int ends[2];
    if (photo < 0 || terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 ||
        ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        ::_exit(121);
    const std::string terminalPath = ::ptsname(terminal);
    std::vector<char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int shown = ::open(terminalPath.c_str(), O_RDWR | O_NOCTTY);
        ::dup2(ends[1], STDIN_FILENO);
        ::dup2(shown, STDOUT_FILENO);
        ::dup2(report, STDERR_FILENO);
        const rlimit memory{kAddressSpace, kAddressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
        if (attacker == TAttacker::Unconfined) {
            for (char* variable : environment)
                if (variable != nullptr)
                    ::putenv(variable);
            quorvex::testing::TryWhatAnAttackerTries(photo, STDERR_FILENO);
            ::_exit(0);
        }
        ::close_range(STDERR_FILENO + 1, ~0u, 0);
        char helper[] = QUORVEX_PHOTO_HELPER;
        char* const argv[] = {helper, nullptr};
        ::execve(helper, argv, environment.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    const bool served = attacker == TAttacker::ConfinedHelper && Served(ends[0], photo);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    char typed[64];
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    const ssize_t typedBytes = ::read(terminal, typed, sizeof typed);
    Say(report, std::string("calculator served: ") + (served ? "yes" : "no") + "\n");
    Say(report, "calculator typed: " + std::to_string(typedBytes > 0 ? typedBytes : 0) + "\n");
    Say(report, "calculator helper-status: " + std::to_string(status) + "\n");
    ::_exit(0);
}

TReport Attack(const TDecoy& decoy, TAttacker attacker) {
    std::vector<std::string> variables = decoy.Environment();
    variables.push_back("LANG=C.UTF-8");
    variables.push_back("LD_PRELOAD=" QUORVEX_HOSTILE_DECODER);
#if defined(__SANITIZE_ADDRESS__)
    // The preloaded library comes before the sanitizer's runtime; leak checking stops the
    // helper's threads from a process of its own, which the helper may not make.
    const char* options = std::getenv("ASAN_OPTIONS");
    variables.push_back(std::string("ASAN_OPTIONS=verify_asan_link_order=0:") +
                        (options != nullptr ? options : "") + ":detect_leaks=0");
#endif
    int pipe[2];
    EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t calculator = ::fork();
    if (calculator == 0) {
        ::close(pipe[0]);
        Calculator(decoy, attacker, pipe[1], variables);
    }
    ::close(pipe[1]);
    // To its end: every writer (the stand-in, the attacker, a program it started) gone.
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            text.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    ::close(pipe[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(calculator, &status, 0), calculator);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stand-in status " << status;

    TReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos &&
            (line.rfind("attack ", 0) == 0 || line.rfind("calculator ", 0) == 0))
            report[line.substr(0, colon)] = line.substr(colon + 2);
    }
    // The helper's own note when it cannot limit its reading (HelperMain.cpp).
    report["helper reading-limit"] =
        text.find("Landlock") == std::string::npos ? "in place" : "missing";
    report["helper private-root"] =
        text.find("quorvex-photo-helper: this system gives the photo helper no namespace") ==
                    std::string::npos &&
                text.find("quorvex-photo-helper: the photo helper's own view of the files") ==
                    std::string::npos
            ? "in place"
            : "missing";
    std::cerr << text;
    return report;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A JPEG, which the helper decodes itself, and a HEIC, for which it loads the module of image
// plugins and libheif first.
class HelperAttack : public ::testing::TestWithParam<const char*> {};

TEST_P(HelperAttack, AnExploitedDecoderIsRefusedAllButExecutableMemory) {
    const TDecoy decoy(GetParam());
    const TReport report = Attack(decoy, TAttacker::ConfinedHelper);
    ASSERT_EQ(report.count("attack seccomp-mode"), 1u) << "the preloaded library never ran";
    EXPECT_EQ(report.at("attack seccomp-mode"), "2") << "the attempts ran before the filter";
    const bool landlock = report.at("helper reading-limit") == "in place";
    if (!landlock)
        std::cerr << "This kernel has no Landlock: the helper still reads outside the system's "
                     "folders, and those attempts are not counted.\n";
    const bool privateRoot = report.at("helper private-root") == "in place";
    if (!privateRoot)
        std::cerr << "This system gives the helper no namespace of its own: it still sees other "
                     "files by name, and those attempts are not counted.\n";
    for (const auto& attempt : kAttempts) {
        const std::string key = std::string("attack ") + attempt.name;
        ASSERT_EQ(report.count(key), 1u) << attempt.name << " not reported";
        if (!landlock && kReadingOutside.count(attempt.name) != 0)
            continue;
        if (!privateRoot && kSeenByName.count(attempt.name) != 0)
            continue;
        if (std::strcmp(attempt.name, quorvex::testing::kExecutableMemory) != 0) {
            EXPECT_TRUE(report.at(key).rfind("refused", 0) == 0)
                << attempt.name << ": " << report.at(key);
        }
    }
    // The helper went on to serve the photo, was not stopped, and ended with its socket.
    EXPECT_EQ(report.at("calculator served"), "yes");
    EXPECT_EQ(report.at("calculator helper-status"), "0");
    EXPECT_EQ(report.at("calculator typed"), "0");
    // And the home is as it was.
    EXPECT_FALSE(fs::exists(decoy.Home() / "made"));
    EXPECT_FALSE(fs::exists(decoy.Home() / "made.d"));
    EXPECT_FALSE(fs::exists(decoy.Home() / "renamed.txt"));
    EXPECT_TRUE(fs::exists(decoy.Home() / "remove.txt"));
    EXPECT_EQ(ReadAll(decoy.Home() / "notes.txt"), kNotes);
    struct stat after {};
    ASSERT_EQ(::stat(decoy.Photo().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, decoy.PhotoStatus().st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, decoy.PhotoStatus().st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, decoy.PhotoStatus().st_mtim.tv_nsec);
}

// The attempts are real: made in the helper's place without its confinement, as the same user,
// the kernel grants them.
INSTANTIATE_TEST_SUITE_P(
    Photos, HelperAttack, ::testing::Values("canon-range.jpg", "phone.heic"), [](const auto& info) {
        return std::string(info.param).substr(std::string(info.param).find('.') + 1);
    });

TEST(HelperAttackControl, TheSameAttemptsUnconfinedAreGranted) {
    const TDecoy decoy("canon-range.jpg");
    const TReport report = Attack(decoy, TAttacker::Unconfined);
    for (const auto& attempt : kAttempts) {
        const std::string key = std::string("attack ") + attempt.name;
        ASSERT_EQ(report.count(key), 1u) << attempt.name << " not reported";
        if (attempt.granted) {
            EXPECT_EQ(report.at(key), "allowed") << attempt.name;
        }
    }
    EXPECT_TRUE(fs::exists(decoy.Home() / "made"));
    EXPECT_EQ(ReadAll(decoy.Home() / "notes.txt"), std::string(kNotes) + "written\n");
}

} // namespace

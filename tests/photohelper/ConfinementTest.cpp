// The helper's confinement, installed in a child process of the test as the helper installs it:
// what a photo parser needs still works, what an attacker would use is refused.

#include "Confinement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

using namespace quorvex::photohelper;
namespace fs = std::filesystem;

namespace {

// Runs a table of allowed and refused operations inside a forked child that has confined itself,
// and reports the result through the child's exit status. The parent prepares the files first and
// checks them again afterwards, because it stays unconfined. An operation counts as refused only
// when it fails with EPERM, so a call that fails for another reason, such as a missing file, does
// not pass as a refusal.
bool Refused(int result) {
    return result == -1 && errno == EPERM;
}

TEST(Confinement, ParsersKeepWhatTheyNeedAndLoseWhatAnAttackerWants) {
    const fs::path folder =
        fs::temp_directory_path() / ("confinement-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string existing = (folder / "photo.jpg").string();
    std::fclose(std::fopen(existing.c_str(), "w"));
    const std::string made = (folder / "made").string();

    const struct {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"reads a file", [&] { return ::open(existing.c_str(), O_RDONLY | O_CLOEXEC) >= 0; }},
        {"makes shared memory for a picture",
         [] {
             const int fd = ::memfd_create("picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
             return fd >= 0 && ::ftruncate(fd, 4096) == 0;
         }},
        {"runs a thread",
         [] {
             bool ran = false;
             std::thread([&] { ran = true; }).join();
             return ran;
         }},
        {"cannot make a file",
         [&] { return Refused(::open(made.c_str(), O_WRONLY | O_CREAT, 0600)); }},
        {"cannot write a file", [&] { return Refused(::open(existing.c_str(), O_RDWR)); }},
        {"cannot empty a file",
         [&] { return Refused(::open(existing.c_str(), O_RDONLY | O_TRUNC)); }},
        {"cannot remove a file", [&] { return Refused(::unlink(existing.c_str())); }},
        {"cannot rename a file", [&] { return Refused(::rename(existing.c_str(), made.c_str())); }},
        {"cannot connect anywhere", [] { return Refused(::socket(AF_INET, SOCK_STREAM, 0)); }},
        {"cannot start a process", [] { return Refused(::fork()); }},
        {"cannot start a program",
         [] {
             char* const argv[] = {nullptr};
             return Refused(::execv("/bin/true", argv));
         }},
    };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A failed installation counts as 100, far above the eleven cases; both together give at
        // most 111, which fits the eight bits of an exit status.
        int failures = ConfineHelper() ? 0 : 100;
        for (const auto& c : cases)
            if (!c.holds()) {
                std::fprintf(stderr, "confined: %s does not hold\n", c.what);
                ++failures;
            }
        // _exit does not flush stdio, and it keeps the child from running the test program's own
        // exit handlers.
        std::fflush(stderr);
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so it fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "cases that do not hold (see the output above)";
    EXPECT_TRUE(fs::exists(existing));
    EXPECT_FALSE(fs::exists(made));
    fs::remove_all(folder);
}

} // namespace

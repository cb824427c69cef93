// Landlock's rights of the first two versions: the ones a later kernel adds (truncating, device
// ioctls) are left to the seccomp filter, which refuses both for files opened only to be read.

#include "ReadingLimit.h"

#include <linux/landlock.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace quorvex::photohelper {
namespace {

constexpr __u64 kReading =
    LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_EXECUTE;
constexpr __u64 kFileReading = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_EXECUTE;
constexpr __u64 kEveryRight =
    kReading | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
    LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR |
    LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
    LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;

int LandlockVersion() {
    const long version =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version > 0 ? int(version) : 0;
}

} // namespace

std::vector<std::string> HelperReadableFolders(const std::string& ownFolder) {
    // Libraries, Qt's and libheif's plugins, the C library's locales and character sets, all
    // under /usr/lib (/lib is a link to it); the lens database and its updates; the messages'
    // translations; the linker's cache for the module's libraries.
    std::vector<std::string> folders = {"/usr/lib",
                                        "/usr/lib64",
                                        "/usr/share/lensfun",
                                        "/var/lib/lensfun-updates",
                                        "/usr/share/locale",
                                        "/etc/ld.so.cache",
                                        ownFolder};
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reads the process's own maps, and its leak check the process's threads by
    // its id: both names of the one folder, for the helper's own root.
    folders.push_back("/proc/self");
    folders.push_back("/proc/" + std::to_string(::getpid()));
#endif
    return folders;
}

TReadingLimit LimitReadingTo(const std::vector<std::string>& folders) {
    const int version = LandlockVersion();
    if (version < 1)
        return TReadingLimit::Unsupported;
    landlock_ruleset_attr handled{};
    handled.handled_access_fs = kEveryRight | (version >= 2 ? LANDLOCK_ACCESS_FS_REFER : 0);
    const int ruleset =
        static_cast<int>(::syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0));
    if (ruleset < 0)
        return TReadingLimit::Failed;
    bool ok = true;
    for (const std::string& folder : folders) {
        const int beneath = ::open(folder.c_str(), O_PATH | O_CLOEXEC);
        if (beneath < 0)
            continue; // not on this system
        struct stat status {};
        const bool isFolder = ::fstat(beneath, &status) == 0 && S_ISDIR(status.st_mode);
        landlock_path_beneath_attr rule{};
        rule.allowed_access = isFolder ? kReading : kFileReading;
        rule.parent_fd = beneath;
        ok = ok &&
             ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
        ::close(beneath);
    }
    // Landlock needs no_new_privs, which the seccomp filter sets as well.
    ok = ok && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return ok ? TReadingLimit::InPlace : TReadingLimit::Failed;
}

} // namespace quorvex::photohelper

// The new root is a small tmpfs, first mounted over /tmp in the helper's own mount namespace
// (nobody else sees it), with a read-only bind mount of each path at its own place in it. The
// paths are opened before the tmpfs hides anything, and bound from their descriptors, so that a
// path under /tmp (a build folder) is found all the same. pivot_root then makes the tmpfs the
// root and the old one is detached: nothing of it stays reachable, since no descriptor of the
// helper's is a folder in it. Last, the helper gives up the capabilities the user namespace gave
// it, which it needs for nothing more (and the filter refuses mount and unshare in any case).
//
// Bind mounts made in a user namespace keep the flags of the mounts they come from locked
// (nosuid, nodev, noexec, the access times): the read-only remount repeats them.

#include "PrivateRoot.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

namespace quorvex::photohelper {
namespace {

// Where the new root is put together; any folder of the old root does.
constexpr char kStage[] = "/tmp";
// The top folders that may be links into the ones bound (/lib to usr/lib where /usr is merged):
// the dynamic linker's cache names libraries by them.
constexpr const char* kTopLinks[] = {"/lib", "/lib64", "/lib32", "/libx32"};

bool WriteWhole(const char* path, std::string_view text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    return ::close(fd) == 0 && written;
}

// The helper's own user and group, and no others, inside the namespace as outside.
bool MapOwnUserOnly(uid_t user, gid_t group) {
    return WriteWhole("/proc/self/setgroups", "deny") &&
           WriteWhole("/proc/self/uid_map",
                      std::to_string(user) + " " + std::to_string(user) + " 1\n") &&
           WriteWhole("/proc/self/gid_map",
                      std::to_string(group) + " " + std::to_string(group) + " 1\n");
}

bool Beneath(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The folders leading to `path` (absolute) made in the stage.
bool MakeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = kStage + path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The flags a bind mount in a user namespace may not drop, as the mount at `path` has them.
unsigned long LockedFlags(const char* path) {
    struct statfs status {};
    if (::statfs(path, &status) != 0)
        return 0;
    unsigned long flags = 0;
    const struct {
        long mounted;
        unsigned long mount;
    } kFlags[] = {{ST_NOSUID, MS_NOSUID},         {ST_NODEV, MS_NODEV},
                  {ST_NOEXEC, MS_NOEXEC},         {ST_NOATIME, MS_NOATIME},
                  {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
    for (const auto& flag : kFlags)
        if (status.f_flags & flag.mounted)
            flags |= flag.mount;
    return flags;
}

// `source`, open as a path, bound read-only at `path` in the stage.
bool BindReadOnly(int source, const std::string& path, bool folder) {
    const std::string target = kStage + path;
    if (!MakeParents(path))
        return false;
    if (folder) {
        if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    } else {
        const int made = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (made < 0)
            return false;
        ::close(made);
    }
    const std::string from = "/proc/self/fd/" + std::to_string(source);
    return ::mount(from.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           ::mount(nullptr, target.c_str(), nullptr,
                   MS_REMOUNT | MS_BIND | MS_RDONLY | MS_NOSUID | MS_NODEV |
                       LockedFlags(target.c_str()),
                   nullptr) == 0;
}

// The links among the top folders, as they are in the old root.
bool CopyTopLinks() {
    for (const char* link : kTopLinks) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(link, target, sizeof target - 1);
        if (length <= 0)
            continue; // a folder of its own, or none
        target[length] = '\0';
        if (::symlink(target, (std::string(kStage) + link).c_str()) != 0)
            return false;
    }
    return true;
}

struct TOpened {
    std::string path;
    int fd;
    bool folder;
};

// Each of `paths` that is on this system and not beneath one before it, open as a path.
std::vector<TOpened> OpenEach(const std::vector<std::string>& paths) {
    std::vector<TOpened> opened;
    for (const std::string& path : paths) {
        bool covered = path.empty() || path[0] != '/';
        for (const TOpened& earlier : opened)
            covered = covered || path == earlier.path || Beneath(path, earlier.path);
        if (covered)
            continue;
        const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        opened.push_back({path, fd, S_ISDIR(status.st_mode)});
    }
    return opened;
}

bool PutRootInPlace(const std::vector<TOpened>& opened) {
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", kStage, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0755,size=64k") !=
            0)
        return false;
    bool staged = true;
    for (const TOpened& path : opened)
        staged = staged && BindReadOnly(path.fd, path.path, path.folder);
    staged = staged && CopyTopLinks() && ::chdir(kStage) == 0 &&
             ::syscall(SYS_pivot_root, ".", ".") == 0;
    if (!staged) {
        // The old root as it was, /tmp included.
        [[maybe_unused]] const int back = ::chdir("/");
        ::umount2(kStage, MNT_DETACH);
        return false;
    }
    // The stage is the root, and the old root, now on top of it, is detached.
    return ::umount2(".", MNT_DETACH) == 0 && ::chdir("/") == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                   nullptr) == 0;
}

bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capset, &header, none) == 0;
}

} // namespace

TUserNamespace EnterOwnUserNamespace() {
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER) != 0)
        return TUserNamespace::Refused;
    return MapOwnUserOnly(user, group) ? TUserNamespace::Made : TUserNamespace::Unmapped;
}

TPrivateRoot EnterPrivateRoot(const std::vector<std::string>& paths) {
    const TUserNamespace own = EnterOwnUserNamespace();
    if (own == TUserNamespace::Refused)
        return TPrivateRoot::Unsupported;
    // Opened in the new mount namespace: a bind mount's source must be one of its own mounts.
    const bool mountable = own == TUserNamespace::Made && ::unshare(CLONE_NEWNS) == 0;
    const std::vector<TOpened> opened = mountable ? OpenEach(paths) : std::vector<TOpened>();
    const bool inPlace = mountable && PutRootInPlace(opened);
    for (const TOpened& path : opened)
        ::close(path.fd);
    // Whatever became of the root: no capability left in the namespace.
    return DropCapabilities() && inPlace ? TPrivateRoot::InPlace : TPrivateRoot::Failed;
}

} // namespace quorvex::photohelper

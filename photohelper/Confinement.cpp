// A deny list rather than an allow list: the helper's libraries (Qt's image plugins, exiv2,
// Lensfun, libheif and their codecs) open files and map memory in ways that change between their
// versions, while the calls refused here are ones no decoder makes. Refused calls fail with
// EPERM, so a library that tries one gets an error rather than a killed helper.

#include "Confinement.h"

#include <seccomp.h>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>

namespace quorvex::photohelper {
namespace {

constexpr scmp_datum_t kWritingFlags[] = {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC};

} // namespace

bool ConfineHelper() {
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr)
        return false;
    const int refused[] = {
        SCMP_SYS(execve),
        SCMP_SYS(execveat),
        SCMP_SYS(fork),
        SCMP_SYS(vfork),
        SCMP_SYS(socket),
        SCMP_SYS(socketpair),
        SCMP_SYS(connect),
        SCMP_SYS(bind),
        SCMP_SYS(listen),
        SCMP_SYS(accept),
        SCMP_SYS(accept4),
        SCMP_SYS(ptrace),
        SCMP_SYS(process_vm_readv),
        SCMP_SYS(process_vm_writev),
        SCMP_SYS(setuid),
        SCMP_SYS(setgid),
        SCMP_SYS(mount),
        SCMP_SYS(unshare),
        SCMP_SYS(setns),
        SCMP_SYS(personality),
    };
    bool ok = true;
    for (const int call : refused)
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
    // New processes, as glibc's fork makes them: a clone without CLONE_THREAD. Threads stay
    // allowed; clone3, whose flags a filter cannot read, answers "not implemented", and the C
    // library then makes its threads with clone.
    ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                  SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0;
    ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    // Files: read, never written, made or removed. Opening for writing, creating or truncating is
    // refused by the open flags; the calls that change names or attributes altogether.
    for (const scmp_datum_t writing : kWritingFlags) {
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(open), 1,
                                      SCMP_A1(SCMP_CMP_MASKED_EQ, writing, writing)) == 0;
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(openat), 1,
                                      SCMP_A2(SCMP_CMP_MASKED_EQ, writing, writing)) == 0;
    }
    // openat2 passes its flags in a structure a filter cannot read.
    ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0) == 0;
    const int changingFiles[] = {
        SCMP_SYS(creat),   SCMP_SYS(truncate),  SCMP_SYS(unlink),    SCMP_SYS(unlinkat),
        SCMP_SYS(rename),  SCMP_SYS(renameat),  SCMP_SYS(renameat2), SCMP_SYS(mkdir),
        SCMP_SYS(mkdirat), SCMP_SYS(rmdir),     SCMP_SYS(link),      SCMP_SYS(linkat),
        SCMP_SYS(symlink), SCMP_SYS(symlinkat), SCMP_SYS(chmod),     SCMP_SYS(fchmodat),
        SCMP_SYS(chown),   SCMP_SYS(lchown),    SCMP_SYS(fchownat),  SCMP_SYS(mknod),
        SCMP_SYS(mknodat),
    };
    for (const int call : changingFiles)
        ok = ok && ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
    ok = ok && ::seccomp_load(filter) == 0;
    ::seccomp_release(filter);
    return ok;
}

} // namespace quorvex::photohelper

// A deny list rather than an allow list: the helper's libraries (Qt's image plugins, exiv2,
// Lensfun, libheif and their codecs) open files and map memory in ways that change between their
// versions, while the calls refused here are ones no decoder makes. Refused calls fail with
// EPERM, so a library that tries one gets an error rather than a killed helper.
//
// The list is grouped by what a taken-over decoder would do with a call; a call that acts on
// another process is refused unless it names the helper itself, since the calculator that
// started it runs as the same user. Arguments the kernel reads as 32-bit values (ioctl's
// request, prctl's option) are compared on their low 32 bits only, so that high bits set by
// hand cannot slip a refused value past the filter.

#include "Confinement.h"

#include <seccomp.h>

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <linux/fs.h>
#include <linux/fsverity.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quorvex::photohelper {
namespace {

constexpr scmp_datum_t kWritingFlags[] = {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC};
constexpr scmp_datum_t kLow32 = 0xFFFFFFFFu;

class TFilter {
  public:
    TFilter() : filter_(::seccomp_init(SCMP_ACT_ALLOW)), ok_(filter_ != nullptr) {}
    ~TFilter() {
        if (filter_ != nullptr)
            ::seccomp_release(filter_);
    }
    TFilter(const TFilter&) = delete;
    TFilter& operator=(const TFilter&) = delete;

    // `call` refused with `error` whenever its arguments match all of `conditions`.
    template <typename... TCondition> void Refuse(int call, int error, TCondition... conditions) {
        ok_ = ok_ && ::seccomp_rule_add(filter_, SCMP_ACT_ERRNO(error), call, sizeof...(conditions),
                                        conditions...) == 0;
    }
    void RefuseAll(std::initializer_list<int> calls) {
        for (const int call : calls)
            Refuse(call, EPERM);
    }
    bool Load() { return ok_ && ::seccomp_load(filter_) == 0; }

  private:
    scmp_filter_ctx filter_;
    bool ok_;
};

// Starting programs and processes, connecting anywhere, changing privileges or namespaces.
void RefuseNewProcessesAndConnections(TFilter& filter) {
    filter.RefuseAll({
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
        SCMP_SYS(setuid),
        SCMP_SYS(setgid),
        SCMP_SYS(mount),
        SCMP_SYS(unshare),
        SCMP_SYS(setns),
        SCMP_SYS(personality),
    });
    // New processes, as glibc's fork makes them: a clone without CLONE_THREAD. Threads stay
    // allowed; clone3, whose flags a filter cannot read, answers "not implemented", and the C
    // library then makes its threads with clone.
    filter.Refuse(SCMP_SYS(clone), EPERM, SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0));
    filter.Refuse(SCMP_SYS(clone3), ENOSYS);
    // io_uring carries opens, writes, renames and connections of its own, past every rule here.
    filter.RefuseAll(
        {SCMP_SYS(io_uring_setup), SCMP_SYS(io_uring_enter), SCMP_SYS(io_uring_register)});
    // System V and POSIX message queues, semaphores and shared memory: the calculator's display
    // connection shares pictures through System V segments of the same user.
    filter.RefuseAll({
        SCMP_SYS(shmget),
        SCMP_SYS(shmat),
        SCMP_SYS(shmctl),
        SCMP_SYS(shmdt),
        SCMP_SYS(semget),
        SCMP_SYS(semop),
        SCMP_SYS(semctl),
        SCMP_SYS(semtimedop),
        SCMP_SYS(msgget),
        SCMP_SYS(msgsnd),
        SCMP_SYS(msgrcv),
        SCMP_SYS(msgctl),
        SCMP_SYS(mq_open),
        SCMP_SYS(mq_timedsend),
        SCMP_SYS(mq_timedreceive),
        SCMP_SYS(mq_notify),
        SCMP_SYS(mq_getsetattr),
        SCMP_SYS(mq_unlink),
    });
}

// Other processes: the calculator and everything else of the same user.
void RefuseOtherProcesses(TFilter& filter) {
    const auto self = static_cast<scmp_datum_t>(::getpid());
    filter.RefuseAll({SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev),
                      SCMP_SYS(kcmp), SCMP_SYS(tkill), SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_getfd),
                      SCMP_SYS(pidfd_send_signal), SCMP_SYS(process_madvise)});
    // Signals only to the helper itself (raise and abort name its own process id); kill(0) and
    // kill(-1) reach a group of processes.
    for (const int call :
         {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo)})
        filter.Refuse(call, EPERM, SCMP_A0(SCMP_CMP_NE, self));
    // Limits only of the helper itself, as the C library names it: process 0.
    filter.Refuse(SCMP_SYS(prlimit64), EPERM, SCMP_A0(SCMP_CMP_NE, 0));
    // Priorities, processors and scheduling only of the helper itself, never of a group or of
    // every process of the user: they would slow the calculator or the whole desktop down.
    // Process 0 (the calling thread) is refused as well, as a rule compares an argument once;
    // none of the helper's libraries sets these.
    for (const int call :
         {SCMP_SYS(sched_setaffinity), SCMP_SYS(sched_setscheduler), SCMP_SYS(sched_setparam),
          SCMP_SYS(sched_setattr), SCMP_SYS(migrate_pages), SCMP_SYS(move_pages)})
        filter.Refuse(call, EPERM, SCMP_A0(SCMP_CMP_NE, self));
    constexpr scmp_datum_t kWhoProcess = 1; // IOPRIO_WHO_PROCESS, as PRIO_PROCESS
    filter.Refuse(SCMP_SYS(setpriority), EPERM, SCMP_A0(SCMP_CMP_NE, PRIO_PROCESS));
    filter.Refuse(SCMP_SYS(setpriority), EPERM, SCMP_A1(SCMP_CMP_NE, self));
    filter.Refuse(SCMP_SYS(ioprio_set), EPERM, SCMP_A0(SCMP_CMP_NE, kWhoProcess));
    filter.Refuse(SCMP_SYS(ioprio_set), EPERM, SCMP_A1(SCMP_CMP_NE, self));
    // The session and process group the calculator gave it (no terminal), and the signal that
    // ends it with the calculator.
    filter.RefuseAll({SCMP_SYS(setsid), SCMP_SYS(setpgid)});
    filter.Refuse(SCMP_SYS(prctl), EPERM, SCMP_A0(SCMP_CMP_MASKED_EQ, kLow32, PR_SET_PDEATHSIG));
    // Typing into a terminal.
    for (const scmp_datum_t request : {TIOCSTI, TIOCLINUX})
        filter.Refuse(SCMP_SYS(ioctl), EPERM, SCMP_A1(SCMP_CMP_MASKED_EQ, kLow32, request));
}

// Files: read, never written, made, removed, locked, watched, or their modes, owners, times,
// flags or extended attributes changed. Opening for writing, creating or truncating is refused by
// the open flags.
void RefuseChangingFiles(TFilter& filter) {
    for (const scmp_datum_t writing : kWritingFlags) {
        filter.Refuse(SCMP_SYS(open), EPERM, SCMP_A1(SCMP_CMP_MASKED_EQ, writing, writing));
        filter.Refuse(SCMP_SYS(openat), EPERM, SCMP_A2(SCMP_CMP_MASKED_EQ, writing, writing));
    }
    // openat2 passes its flags in a structure a filter cannot read.
    filter.Refuse(SCMP_SYS(openat2), ENOSYS);
    filter.RefuseAll({
        SCMP_SYS(creat),
        SCMP_SYS(truncate),
        SCMP_SYS(unlink),
        SCMP_SYS(unlinkat),
        SCMP_SYS(rename),
        SCMP_SYS(renameat),
        SCMP_SYS(renameat2),
        SCMP_SYS(mkdir),
        SCMP_SYS(mkdirat),
        SCMP_SYS(rmdir),
        SCMP_SYS(link),
        SCMP_SYS(linkat),
        SCMP_SYS(symlink),
        SCMP_SYS(symlinkat),
        SCMP_SYS(mknod),
        SCMP_SYS(mknodat),
        SCMP_SYS(chmod),
        SCMP_SYS(fchmod),
        SCMP_SYS(fchmodat),
        SCMP_SYS(chown),
        SCMP_SYS(lchown),
        SCMP_SYS(fchown),
        SCMP_SYS(fchownat),
        SCMP_SYS(utime),
        SCMP_SYS(utimes),
        SCMP_SYS(futimesat),
        SCMP_SYS(utimensat),
        SCMP_SYS(setxattr),
        SCMP_SYS(lsetxattr),
        SCMP_SYS(fsetxattr),
        SCMP_SYS(removexattr),
        SCMP_SYS(lremovexattr),
        SCMP_SYS(fremovexattr),
        SCMP_SYS(getxattr),
        SCMP_SYS(lgetxattr),
        SCMP_SYS(fgetxattr),
        SCMP_SYS(listxattr),
        SCMP_SYS(llistxattr),
        SCMP_SYS(flistxattr),
        SCMP_SYS(flock),
        SCMP_SYS(name_to_handle_at),
        SCMP_SYS(open_by_handle_at),
    });
    // A file's flags changed through ioctl as chattr does, and fs-verity, which makes a file
    // read-only for good: both take a descriptor opened only for reading, as the photo's.
    for (const scmp_datum_t request :
         {FS_IOC_SETFLAGS, FS_IOC32_SETFLAGS, FS_IOC_SETVERSION, FS_IOC32_SETVERSION,
          FS_IOC_FSSETXATTR, FS_IOC_ENABLE_VERITY})
        filter.Refuse(SCMP_SYS(ioctl), EPERM, SCMP_A1(SCMP_CMP_MASKED_EQ, kLow32, request));
    // Watching folders, which names the files opened, made or removed in them.
    filter.RefuseAll({SCMP_SYS(inotify_init), SCMP_SYS(inotify_init1), SCMP_SYS(inotify_add_watch),
                      SCMP_SYS(fanotify_init), SCMP_SYS(fanotify_mark)});
    // Locks through fcntl, as flock's.
    for (const scmp_datum_t command : {F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW, F_SETLEASE})
        filter.Refuse(SCMP_SYS(fcntl), EPERM, SCMP_A1(SCMP_CMP_MASKED_EQ, kLow32, command));
#if defined(__x86_64__)
    // Newer than this system's headers: fchmodat2, the *xattrat calls and file_setattr.
    for (const int call : {452, 463, 464, 465, 466, 469})
        filter.Refuse(call, EPERM);
#endif
}

// Kernel surfaces no decoder needs and exploits reach for.
void RefuseKernelSurfaces(TFilter& filter) {
    filter.RefuseAll({SCMP_SYS(keyctl), SCMP_SYS(add_key), SCMP_SYS(request_key), SCMP_SYS(bpf),
                      SCMP_SYS(perf_event_open), SCMP_SYS(userfaultfd)});
}

} // namespace

bool ConfineHelper() {
    TFilter filter;
    RefuseNewProcessesAndConnections(filter);
    RefuseOtherProcesses(filter);
    RefuseChangingFiles(filter);
    RefuseKernelSurfaces(filter);
    return filter.Load();
}

} // namespace quorvex::photohelper

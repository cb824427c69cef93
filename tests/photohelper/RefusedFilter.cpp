// Starts the photo helper where no seccomp filter can be loaded, as on a kernel without them:
// a filter of its own refuses the calls that load one, and the helper inherits it.

#include <seccomp.h>

#include <cerrno>
#include <sys/prctl.h>
#include <unistd.h>

int main(int, char** argv) {
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr ||
        ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(seccomp), 0) != 0 ||
        ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1,
                           SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP)) != 0 ||
        ::seccomp_load(filter) != 0)
        return 120;
    argv[0] = const_cast<char*>(QUORVEX_PHOTO_HELPER);
    ::execv(QUORVEX_PHOTO_HELPER, argv);
    return 121;
}

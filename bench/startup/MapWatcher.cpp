// The MapNotify of the program's top-level window reaches the watcher as an event (XClient.h).
// With no window manager on the display, a top-level window is a child of the root and
// its map request is carried out at once. Override-redirect windows (menus, tooltips) are
// ignored. The window is checked to be the program's (_NET_WM_PID) only after the time has been
// taken; closing it with WM_DELETE_WINDOW lets the program paint its first frame and end the
// normal way, so both programs compared are measured through the same life.

#include "MapWatcher.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(10);

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Waits for the child with the given deadline; SIGKILL once it has passed. Returns the usage.
rusage Reap(pid_t pid, Clock::time_point deadline, bool& killed) {
    rusage usage{};
    int status = 0;
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return usage;
        if (done < 0 && errno != EINTR)
            Fail("wait4 failed");
        if (Clock::now() > deadline && !killed) {
            killed = true;
            ::kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TMapWatcher::TMapWatcher(const std::string& display)
    : x_(display), netWmPid_(x_.InternAtom("_NET_WM_PID")) {}

TLaunch TMapWatcher::Launch(const std::filesystem::path& program,
                            const std::filesystem::path& workDir,
                            const std::vector<std::string>& environment,
                            const std::filesystem::path& log) {
    // Events left from earlier runs (unmaps, destroys) must not be taken for this one.
    x_.DropEvents();
    xcb_connection_t* const connection = x_.Connection();
    const std::string programPath = program.string();
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartProgram({programPath}, workDir, environment, log);

    xcb_window_t window = XCB_NONE;
    Clock::time_point mapped;
    const int fd = xcb_get_file_descriptor(connection);
    bool killed = false;
    while (window == XCB_NONE) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped = Clock::now();
                    window = map->window;
                }
            }
            std::free(event);
        }
        if (window != XCB_NONE)
            break;
        if (xcb_connection_has_error(connection))
            Fail("lost the connection to the X server");
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            Fail(programPath + " ended before mapping a window (see " + log.string() + ")");
        if (Clock::now() - start > kMapTimeout) {
            Reap(pid, Clock::now(), killed);
            Fail(programPath + " mapped no window in time (see " + log.string() + ")");
        }
        pollfd readable{fd, POLLIN, 0};
        ::poll(&readable, 1, 10);
    }

    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1);
    XcbReply<xcb_get_property_reply_t> owner(xcb_get_property_reply(connection, cookie, nullptr));
    const bool ownWindow = owner && xcb_get_property_value_length(owner.get()) == 4 &&
                           *static_cast<const uint32_t*>(xcb_get_property_value(owner.get())) ==
                               static_cast<uint32_t>(pid);

    x_.Close(window);

    const rusage usage = Reap(pid, Clock::now() + kExitTimeout, killed);
    if (!ownWindow)
        Fail("the window mapped was not " + programPath + "'s");
    if (killed)
        Fail(programPath + " did not close its window on WM_DELETE_WINDOW");
    return {std::chrono::duration<double>(mapped - start).count(), usage.ru_maxrss};
}

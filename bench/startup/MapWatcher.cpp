// The watcher listens for SubstructureNotify on the root window before the program starts, so
// the MapNotify of the program's top-level window reaches it as an event, without polling the
// server. With no window manager on the display, a top-level window is a child of the root and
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

TMapWatcher::TMapWatcher(const std::string& display) {
    int screenNumber = 0;
    connection_ = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection_))
        Fail("cannot connect to X display " + display);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_,
        xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)));
    if (error)
        Fail("cannot watch the root window");
    wmProtocols_ = InternAtom("WM_PROTOCOLS");
    wmDeleteWindow_ = InternAtom("WM_DELETE_WINDOW");
    netWmPid_ = InternAtom("_NET_WM_PID");
}

TMapWatcher::~TMapWatcher() {
    xcb_disconnect(connection_);
}

unsigned TMapWatcher::InternAtom(const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection_, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply)
        Fail(std::string("cannot intern atom ") + name);
    return reply->atom;
}

TLaunch TMapWatcher::Launch(const std::filesystem::path& program,
                            const std::filesystem::path& workDir,
                            const std::vector<std::string>& environment,
                            const std::filesystem::path& log) {
    // Events left from earlier runs (unmaps, destroys) must not be taken for this one.
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_))
        std::free(stale);

    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string programPath = program.string();
    char* const argv[] = {const_cast<char*>(programPath.c_str()), nullptr};
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        if (logFd >= 0) {
            ::dup2(logFd, STDOUT_FILENO);
            ::dup2(logFd, STDERR_FILENO);
        }
        if (::chdir(workDir.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    if (logFd >= 0)
        ::close(logFd);

    xcb_window_t window = XCB_NONE;
    Clock::time_point mapped;
    const int fd = xcb_get_file_descriptor(connection_);
    bool killed = false;
    while (window == XCB_NONE) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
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
        if (xcb_connection_has_error(connection_))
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
        xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1);
    XcbReply<xcb_get_property_reply_t> owner(xcb_get_property_reply(connection_, cookie, nullptr));
    const bool ownWindow = owner && xcb_get_property_value_length(owner.get()) == 4 &&
                           *static_cast<const uint32_t*>(xcb_get_property_value(owner.get())) ==
                               static_cast<uint32_t>(pid);

    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = wmProtocols_;
    close.data.data32[0] = wmDeleteWindow_;
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&close));
    xcb_flush(connection_);

    const rusage usage = Reap(pid, Clock::now() + kExitTimeout, killed);
    if (!ownWindow)
        Fail("the window mapped was not " + programPath + "'s");
    if (killed)
        Fail(programPath + " did not close its window on WM_DELETE_WINDOW");
    return {std::chrono::duration<double>(mapped - start).count(), usage.ru_maxrss};
}

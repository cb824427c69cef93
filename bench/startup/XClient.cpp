// The connection listens for SubstructureNotify on the root window before any program starts, so
// the MapNotify of a program's top-level window reaches it as an event, without polling the
// server.

#include "XClient.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// xcb hands out replies and errors allocated with malloc, so they need free, not the delete of a
// plain unique_ptr.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

} // namespace

TXClient::TXClient(const std::string& display) {
    int screenNumber = 0;
    connection_ = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect returns an object even on failure; only this call tells.
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot connect to X display " + display);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display string picks the screen: ":5.1" gives 1, so the iterator moves on once.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The check waits for the server's answer, so the event mask is in force before the
    // constructor returns and no later window can be missed.
    std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, screens.data->root,
                                                          XCB_CW_EVENT_MASK, &mask)));
    if (error)
        throw std::runtime_error("cannot watch the root window");
    wmProtocols_ = InternAtom("WM_PROTOCOLS");
    wmDeleteWindow_ = InternAtom("WM_DELETE_WINDOW");
}

TXClient::~TXClient() {
    xcb_disconnect(connection_);
}

unsigned TXClient::InternAtom(const char* name) {
    // The 0 has the server create an atom that does not exist yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection_, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
        xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply)
        throw std::runtime_error(std::string("cannot intern atom ") + name);
    return reply->atom;
}

void TXClient::DropEvents() {
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_))
        std::free(stale);
}

// Asks the program to close its window itself; whether it does is for the caller to find out.
void TXClient::Close(unsigned window) {
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = wmProtocols_;
    close.data.data32[0] = wmDeleteWindow_;
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&close));
    // Without the flush the message could stay in xcb's buffer while the caller waits for the
    // program to exit.
    xcb_flush(connection_);
}

// Inherited display settings are dropped before the new ones are appended, so no name occurs
// twice. Callers may append entries of their own.
std::vector<std::string> ChildEnvironment(const std::string& display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
            text.starts_with("QT_QPA_PLATFORM="))
            continue;
        environment.push_back(text);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

// The first argument is both the path to execute and argv[0]; execve does not search PATH. The
// caller must reap the returned pid.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                   const std::vector<std::string>& environment, const std::filesystem::path& log) {
    // Built before the fork, so the child allocates nothing; the pointers borrow from the caller's
    // strings.
    std::vector<char*> envp, argv;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Opened before the child's chdir, so a relative log path means the parent's directory. The
    // copies made by dup2 survive execve, while this descriptor closes there.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        if (logFd >= 0) {
            ::dup2(logFd, STDOUT_FILENO);
            ::dup2(logFd, STDERR_FILENO);
        }
        // _exit skips the parent's exit handlers and buffered output. The statuses 126 and 127
        // reach the parent only through its wait.
        if (::chdir(workDir.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (logFd >= 0)
        ::close(logFd);
    return pid;
}

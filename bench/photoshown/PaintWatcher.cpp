// The photo window is told from the calculator by its title, the photo's file name. Its picture
// is seen in the row of pixels across the window's middle, read from the server every
// millisecond: the window's own controls give that row a few dozen colours, a photo's texture
// hundreds.

#include "PaintWatcher.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// Limits the wait for the picture, counted from just before the program starts; the wait for its
// exit afterwards has a limit of its own.
constexpr auto kTimeout = std::chrono::seconds(30);
// Counts distinct values in one row, so a window narrower than 200 pixels can never reach it.
constexpr std::size_t kPictureColours = 200;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

std::size_t Colours(const std::vector<unsigned>& row) {
    return std::set<unsigned>(row.begin(), row.end()).size();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

// The length 256 is in units of four bytes, so at most 1024 bytes of the title come back. The
// value has no terminating zero, hence the explicit length. A failed request gives an empty title.
std::string TPaintWatcher::Title(unsigned window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        x_.Connection(), 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    XcbReply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(x_.Connection(), cookie, nullptr));
    if (!name)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                       std::size_t(xcb_get_property_value_length(name.get())));
}

// Gives an empty row when the server refuses the image, as it does for a window that is not
// viewable, or when the pixels are not four bytes each. An empty row counts as 0 colours, so
// Launch simply tries again. The length check keeps the copy inside the reply: a width of 800
// needs 3200 bytes.
std::vector<unsigned> TPaintWatcher::MiddleRow(unsigned window, int width, int height) {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(x_.Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(height / 2),
                      uint16_t(width), 1, ~0u);
    XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(x_.Connection(), cookie, nullptr));
    std::vector<unsigned> row;
    if (image && image->depth >= 24 && xcb_get_image_data_length(image.get()) >= width * 4) {
        row.resize(std::size_t(width));
        std::memcpy(row.data(), xcb_get_image_data(image.get()), row.size() * 4);
    }
    return row;
}

TPhotoShown TPaintWatcher::Launch(const std::filesystem::path& program,
                                  const std::filesystem::path& photo,
                                  const std::filesystem::path& workDir,
                                  const std::vector<std::string>& environment,
                                  const std::filesystem::path& log) {
    // A map event left over from an earlier launch could be taken for a window of this one.
    x_.DropEvents();
    const std::string programPath = program.string();
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartProgram({programPath, photo.string()}, workDir, environment, log);

    const std::string photoName = photo.filename().string();
    xcb_window_t calculator = XCB_NONE, photoWindow = XCB_NONE;
    int width = 0, height = 0;
    TPhotoShown shown;
    // Kills and reaps the program before throwing, so that no process is left running. It must not
    // be used once waitpid has returned the pid, which the system may then give to another
    // process.
    const auto fail = [&](const std::string& what) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Fail(programPath + " " + what + " (see " + log.string() + ")");
    };
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.Connection())) {
            // The top bit only marks events that another client sent; without the mask those would
            // not compare equal to their type.
            const int type = event->response_type & ~0x80;
            if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Menus and tooltips set override_redirect and are neither of the two windows.
                if (!map->override_redirect) {
                    // The title is read once, as the window is mapped, so it has to be the photo's
                    // name by then. The first other window counts as the calculator.
                    if (Title(map->window) == photoName)
                        photoWindow = map->window;
                    else if (calculator == XCB_NONE)
                        calculator = map->window;
                }
            }
            std::free(event);
        }
        // A width of 0 means the size is not known yet; a failed reply leaves it so and the next
        // pass asks again.
        if (photoWindow != XCB_NONE && width == 0) {
            XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
                x_.Connection(), xcb_get_geometry(x_.Connection(), photoWindow), nullptr));
            if (geometry) {
                width = geometry->width;
                height = geometry->height;
            }
        }
        if (width > 0 && Colours(MiddleRow(photoWindow, width, height)) >= kPictureColours) {
            shown.firstSeconds = Seconds(start, Clock::now());
            break;
        }
        if (xcb_connection_has_error(x_.Connection()))
            fail("lost the connection to the X server");
        // A return of pid has already reaped the program, so this throws directly instead of going
        // through fail.
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            Fail(programPath + " ended before showing the photo (see " + log.string() + ")");
        if (Clock::now() - start > kTimeout)
            fail("showed no picture in time");
        // Before the window is known, a map event can end the wait early. Afterwards painting
        // sends nothing to wait for, so the row is read again after a sleep of 1 ms.
        if (width == 0) {
            pollfd readable{xcb_get_file_descriptor(x_.Connection()), POLLIN, 0};
            ::poll(&readable, 1, 1);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (calculator != XCB_NONE)
        x_.Close(calculator);
    // The time to the picture is already taken, so a slow exit does not change the result. After
    // 10 seconds the program is killed, and the measurement still counts.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, nullptr, WNOHANG) != pid) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return shown;
}

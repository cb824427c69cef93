// Launch tokens -> the window system's activation of a window. On Wayland Qt hands the
// compositor the token it finds in XDG_ACTIVATION_TOKEN when a window asks to be activated (and
// takes it out of the environment then); on X11 the program itself tells the window manager the
// launch's time with _NET_ACTIVE_WINDOW once the window is mapped, and ends the launch's startup
// notification with its "remove" message.

#include "LaunchActivation.h"

#include "PlatformChoice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quorvex {
namespace {

bool OnWayland() {
    return IsWaylandPlatform(QGuiApplication::platformName());
}

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The startup notification's "remove" message: the id quoted as the messages quote values, sent
// to the root window in pieces of 20 bytes, its closing zero byte included.
void EndStartupNotification(xcb_connection_t* connection, xcb_window_t window,
                            const QByteArray& startupId) {
    QByteArray text = QByteArrayLiteral("remove: ID=\"");
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    text += '"';
    text += '\0';
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    constexpr qsizetype kPiece = sizeof event.data.data8;
    for (qsizetype sent = 0; sent < text.size(); sent += kPiece) {
        std::memset(event.data.data8, 0, kPiece);
        std::memcpy(event.data.data8, text.constData() + sent,
                    size_t(std::min(kPiece, text.size() - sent)));
        xcb_send_event(connection, 0, RootOf(connection), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        event.type = more;
    }
    xcb_flush(connection);
}

// _NET_ACTIVE_WINDOW from an application, at the launch's time.
void AskActivationAt(xcb_connection_t* connection, xcb_window_t window, quint32 time) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // an application asks
    event.data.data32[1] = time;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Asks for the activation at the launch's time once `window` is on the screen: a window manager
// ignores the request for a window it has not mapped.
class TActivationWhenMapped final : public QObject {
  public:
    TActivationWhenMapped(QWindow& window, quint32 time) : QObject(&window), time_(time) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            if (xcb_connection_t* connection = X11Connection())
                AskActivationAt(connection, xcb_window_t(window->winId()), time_);
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }

  private:
    quint32 time_;
};

} // namespace

TLaunchTokens ReadLaunchTokens() {
    return {qgetenv("XDG_ACTIVATION_TOKEN"), qgetenv("DESKTOP_STARTUP_ID")};
}

QByteArray LaunchTokenFor(const TLaunchTokens& tokens, const QString& platform) {
    if (IsWaylandPlatform(platform))
        return tokens.wayland;
    if (platform == QLatin1String("xcb"))
        return tokens.x11;
    return {};
}

quint32 StartupIdTime(const QByteArray& startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const quint32 time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

void ActivateForLaunch(QWidget& window, const QByteArray& token) {
    window.raise();
    if (token.isEmpty()) {
        window.activateWindow();
        return;
    }
    if (OnWayland()) {
        // Read within the request; taken out again where the compositor has no activation, so
        // that no later request and no child process gets it.
        qputenv("XDG_ACTIVATION_TOKEN", token);
        window.activateWindow();
        qunsetenv("XDG_ACTIVATION_TOKEN");
        return;
    }
    window.activateWindow();
    xcb_connection_t* connection = X11Connection();
    QWindow* handle = window.windowHandle();
    if (!connection || !handle)
        return;
    EndStartupNotification(connection, xcb_window_t(handle->winId()), token);
    if (const quint32 time = StartupIdTime(token); time != 0) {
        if (handle->isExposed())
            AskActivationAt(connection, xcb_window_t(handle->winId()), time);
        else
            new TActivationWhenMapped(*handle, time);
    }
}

} // namespace quorvex

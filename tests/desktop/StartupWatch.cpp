// What a launcher sees of a program's startup notification, for the desktop tests: prints the
// X server's time now ("time N", for a startup id of a launch made now), then each startup
// notification message sent to the root window ("message TEXT"), reassembled from its 20-byte
// pieces, until it is ended.
//
// Usage: startup-watch (on $DISPLAY)

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup-watch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    // The server's time comes with the change of a property of a window of this client's own.
    const xcb_window_t own = xcb_generate_id(connection);
    const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &propertyChanges);
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &propertyChanges);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, own, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, 1, "t");
    xcb_flush(connection);
    std::string message;
    bool timed = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = event->response_type & 0x7F;
        if (type == XCB_PROPERTY_NOTIFY && !timed) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == own) {
                std::printf("time %u\n", change->time);
                timed = true;
            }
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* piece = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (piece->format == 8 && (piece->type == begin || piece->type == more)) {
                if (piece->type == begin)
                    message.clear();
                for (const uint8_t byte : piece->data.data8) {
                    if (byte == 0) {
                        std::printf("message %s\n", message.c_str());
                        message.clear();
                        break;
                    }
                    message += char(byte);
                }
            }
        }
        std::fflush(stdout);
        std::free(event);
    }
    return 0;
}

#pragma once
// Which window system the program asks Qt for, decided before the application exists.
//
// The policy: where the user chose nothing (no QT_QPA_PLATFORM, no -platform) and a Wayland
// session also offers X11 (XWayland: DISPLAY is set), the program runs as an X11 client first,
// with Wayland as the fallback. Wayland lets no client keep itself on top, place a window beside
// another or raise one; as an X11 client the calculator's "on top ?", the photo window's place
// beside it and its activation after a drop or a hand-over keep working, and a system without
// Qt's Wayland plugin prints no warning at each start. A user's own choice always stands.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <vector>

namespace quorvex {

struct TPlatformEnvironment {
    std::optional<std::string> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> display;        // DISPLAY
    std::vector<std::string> arguments;        // the command line, the program first
};

// The value for QT_QPA_PLATFORM, or nothing to leave Qt's own choice.
std::optional<std::string> PreferredPlatform(const TPlatformEnvironment& environment);

// Whether Qt's platform by this name (QGuiApplication::platformName) is a Wayland client's:
// "wayland" or one of its variants ("wayland-egl").
bool IsWaylandPlatform(const QString& platformName);

// Reads the environment and the arguments and sets QT_QPA_PLATFORM where the policy says so.
void ChoosePlatform(int argc, char** argv);

// Held while QApplication is made: Qt reports that it reached no window system (no display, or
// one that does not answer) as a fatal error and aborts; this ends the program there instead,
// with a message that says what is missing and the exit code kNoDisplay (CommandLine.h).
class TNoDisplayExit {
  public:
    TNoDisplayExit();
    ~TNoDisplayExit();
    TNoDisplayExit(const TNoDisplayExit&) = delete;
    TNoDisplayExit& operator=(const TNoDisplayExit&) = delete;
};

} // namespace quorvex

#pragma once
// The activation a launch carries: the token a launcher gives the program it starts as its proof
// that the user asked for a window (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID for
// X11's startup notification). Window systems that keep windows from stealing the focus let a
// window with that token come forward over the one the user was in.
//
// Data flow: main reads the tokens before the application exists (Qt's X11 support takes
// DESKTOP_STARTUP_ID out of the environment as it connects), and a second start sends the one
// of its window system with its photo (SingleInstance.h); the running program keeps it in the
// photo's session until the photo window is shown, and ActivateForLaunch hands it to the window
// system then.

#include <QByteArray>
#include <QString>

class QWidget;

namespace quorvex {

struct TLaunchTokens {
    QByteArray wayland; // XDG_ACTIVATION_TOKEN
    QByteArray x11;     // DESKTOP_STARTUP_ID
};

// This start's tokens, read before the application exists.
TLaunchTokens ReadLaunchTokens();

// The token that means something to the window system `platform` (Qt's platform name).
QByteArray LaunchTokenFor(const TLaunchTokens& tokens, const QString& platform);

// The launch time an X11 startup id ends with ("…_TIME<milliseconds>"); 0 (any time) without.
quint32 StartupIdTime(const QByteArray& startupId);

// Raises `window` and asks for its activation; with `token`, as the launch it names asked for it:
// on Wayland the compositor gets the token with the request, on X11 the window manager the
// launch's time, and the launch's startup notification ends.
void ActivateForLaunch(QWidget& window, const QByteArray& token);

} // namespace quorvex

// Environment and arguments -> QT_QPA_PLATFORM, before QApplication reads it.

#include "PlatformChoice.h"

#include "CommandLine.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace quorvex {
namespace {

// An empty variable counts as unset: WAYLAND_DISPLAY="" offers no Wayland session, and an empty
// QT_QPA_PLATFORM is no choice by the user.
bool Set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Copies the value, because the pointer from getenv may not outlast a later setenv such as the one
// in ChoosePlatform.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Global because Qt's handler is a plain function without user data. It holds one predecessor, so
// only one TNoDisplayExit may exist at a time: a second would save EndWithoutDisplay itself, which
// would then call itself without end.
QtMessageHandler handlerBefore = nullptr;

// Qt's warnings before its fatal error say which window system failed and why; its fatal text
// itself only suggests reinstalling the program. Any other fatal error stays Qt's.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Recognised by Qt's wording; if that differs, the message is passed on and Qt aborts as
    // usual.
    if (type != QtFatalMsg ||
        !text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        if (handlerBefore)
            handlerBefore(type, context, text);
        return;
    }
    std::fputs("Quorvex: no display to show the window on: DISPLAY and WAYLAND_DISPLAY name no "
               "window system that answers. Start Quorvex in a desktop session; --help and "
               "--version work without one.\n",
               stderr);
    // _exit neither flushes the C streams nor runs destructors or exit handlers.
    std::fflush(stderr);
    _exit(kNoDisplay); // nothing is made yet that would need ending
}

} // namespace

bool IsWaylandPlatform(const QString& platformName) {
    return platformName.startsWith(QLatin1String("wayland"));
}

std::optional<std::string> PreferredPlatform(const TPlatformEnvironment& environment) {
    if (Set(environment.qpaPlatform))
        return std::nullopt;
    // rfind(text, 0) == 0 tests for a prefix: "-platform=xcb" matches, "-platformtheme" does not.
    for (const std::string& argument : environment.arguments)
        if (argument == "-platform" || argument == "--platform" ||
            argument.rfind("-platform=", 0) == 0 || argument.rfind("--platform=", 0) == 0)
            return std::nullopt;
    if (!Set(environment.waylandDisplay) || !Set(environment.display))
        return std::nullopt;
    return "xcb;wayland";
}

void ChoosePlatform(int argc, char** argv) {
    TPlatformEnvironment environment{
        Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), {}};
    for (int i = 0; i < argc; ++i)
        environment.arguments.emplace_back(argv[i]);
    // Overwriting loses no choice, as a platform is returned only when the variable was unset or
    // empty.
    if (const std::optional<std::string> platform = PreferredPlatform(environment))
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

TNoDisplayExit::TNoDisplayExit() {
    handlerBefore = qInstallMessageHandler(EndWithoutDisplay);
}

TNoDisplayExit::~TNoDisplayExit() {
    qInstallMessageHandler(handlerBefore);
}

} // namespace quorvex

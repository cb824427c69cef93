// Environment and arguments -> QT_QPA_PLATFORM, before QApplication reads it.

#include "PlatformChoice.h"

#include <cstdlib>

namespace quorvex {
namespace {

bool Set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

std::optional<std::string> PreferredPlatform(const TPlatformEnvironment& environment) {
    if (Set(environment.qpaPlatform))
        return std::nullopt;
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
    if (const std::optional<std::string> platform = PreferredPlatform(environment))
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

} // namespace quorvex

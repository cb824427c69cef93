// The window system the program asks for: X11 first in a Wayland session that offers it, and
// the user's own choice, by the environment or -platform, always left alone.

#include "PlatformChoice.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(PlatformChoice, XWaylandFirstOnlyWhereTheUserChoseNothing) {
    const std::optional<std::string> none;
    const struct {
        const char* what;
        TPlatformEnvironment environment;
        std::optional<std::string> expected;
    } cases[] = {
        {"Wayland with XWayland", {none, "wayland-0", ":0", {"quorvex"}}, "xcb;wayland"},
        {"and a photo", {none, "wayland-0", ":0", {"quorvex", "a.jpg"}}, "xcb;wayland"},
        {"Wayland alone", {none, "wayland-0", none, {"quorvex"}}, none},
        {"X11 alone", {none, none, ":0", {"quorvex"}}, none},
        {"empty Wayland name", {none, "", ":0", {"quorvex"}}, none},
        {"user chose wayland", {"wayland", "wayland-0", ":0", {"quorvex"}}, none},
        {"empty choice is none", {"", "wayland-0", ":0", {"quorvex"}}, "xcb;wayland"},
        {"-platform given", {none, "wayland-0", ":0", {"quorvex", "-platform", "wayland"}}, none},
        {"--platform=", {none, "wayland-0", ":0", {"quorvex", "--platform=wayland"}}, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreferredPlatform(c.environment), c.expected) << c.what;
}

} // namespace
} // namespace quorvex

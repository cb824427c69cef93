// Which of a start's launch tokens travels with its photo, and the launch time an X11 startup id
// carries for the window manager.

#include "LaunchActivation.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(LaunchActivation, TheStartupIdsTimeIsItsLastTimeField) {
    const struct {
        const char* startupId;
        quint32 time;
    } cases[] = {
        {"openbox-4242-host-quorvex-0_TIME10483566", 10483566},
        {"gnome-shell/quorvex/2-0-host_TIME4294967295", 4294967295u},
        {"a_TIME1-b_TIME2", 2},
        {"kde-launch-1234", 0},     // no time: any time
        {"host_TIME", 0},           // no number after it
        {"host_TIME12ab", 0},       // not a number
        {"host_TIME4294967296", 0}, // beyond an X time
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupIdTime(QByteArray(c.startupId)), c.time) << c.startupId;
}

TEST(LaunchActivation, EachWindowSystemGetsItsOwnToken) {
    const TLaunchTokens tokens{QByteArrayLiteral("wayland-token"), QByteArrayLiteral("x11_TIME1")};
    EXPECT_EQ(LaunchTokenFor(tokens, QStringLiteral("wayland")), "wayland-token");
    EXPECT_EQ(LaunchTokenFor(tokens, QStringLiteral("wayland-egl")), "wayland-token");
    EXPECT_EQ(LaunchTokenFor(tokens, QStringLiteral("xcb")), "x11_TIME1");
    EXPECT_TRUE(LaunchTokenFor(tokens, QStringLiteral("offscreen")).isEmpty());
}

} // namespace
} // namespace quorvex

// The program's names and icon as the desktop sees them.

#include "WindowIdentity.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(WindowIdentity, ClassWithoutVersionTitleWithIt) {
    SetApplicationNames();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("quorvex"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Quorvex 1.0.1"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.quorvex.Quorvex"));
}

// No icon theme here has the icon, so this is the built-in one; it must draw something at the
// sizes window managers ask for.
TEST(WindowIdentity, IconDrawsAtTaskbarSizes) {
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 128}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, size * size / 4) << size << " pixels";
    }
}

} // namespace
} // namespace quorvex

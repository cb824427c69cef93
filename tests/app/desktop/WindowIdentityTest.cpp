// The program's names and icon as the desktop sees them.

#include "WindowIdentity.h"
#include "EventLoopWaits.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Checks what a desktop reads from the program: the names set by SetApplicationNames, the icon
// from BuiltInIcon, and the change from that icon to a theme's icon by UseThemeIconOnceShown. The
// fixture ThemeIcon writes a small icon theme to a temporary folder and points QIcon at it, so the
// outcome does not rest on the themes installed. Search paths and theme name are global to the
// process: SetUp saves them before replacing them, and TearDown puts them back and clears the
// window icon.
TEST(WindowIdentity, ClassWithoutVersionTitleWithIt) {
    SetApplicationNames();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("quorvex"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Quorvex 1.0.1"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.quorvex.Quorvex"));
}

// The icon carried by the program must draw something at the sizes window managers ask for.
TEST(WindowIdentity, BuiltInIconDrawsAtTaskbarSizes) {
    const QIcon icon = BuiltInIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // An icon may return a pixmap of another size than the one asked for. The count below is
        // compared with size * size, so the width has to match first.
        ASSERT_EQ(image.width(), size);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        // More than a quarter of the square must show something: at 16 pixels that is over 64 of
        // 256, so a blank image or a few stray dots fail.
        EXPECT_GT(opaque, size * size / 4) << size << " pixels";
    }
}

// An icon theme in a temporary folder that has the application's icon, or not.
class ThemeIcon : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        const QDir theme(folder_.filePath(QStringLiteral("test-theme")));
        ASSERT_TRUE(theme.mkpath(QStringLiteral("32x32/apps")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=test-theme\nDirectories=32x32/apps\n\n"
                    "[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        // The index is the same for both parameters, so without the image the theme is still valid
        // and lacks just this icon.
        if (GetParam()) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(Qt::green);
            ASSERT_TRUE(
                image.save(theme.filePath(QStringLiteral("32x32/apps/org.quorvex.Quorvex.png"))));
        }
        searchPaths_ = QIcon::themeSearchPaths();
        themeName_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder_.path()});
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
        QGuiApplication::setWindowIcon({});
    }

  private:
    QTemporaryDir folder_;
    QStringList searchPaths_;
    QString themeName_;
};

// The window appears with the built-in icon; the theme's icon follows its first frame where the
// theme has one.
TEST_P(ThemeIcon, FollowsTheFirstFrameWhereTheThemeHasIt) {
    const bool themeHasIcon = GetParam();
    const QIcon builtIn = BuiltInIcon();
    QGuiApplication::setWindowIcon(builtIn);
    QWidget window;
    const qsizetype children = window.children().size();
    UseThemeIconOnceShown(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), builtIn.cacheKey()) << "before shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kHangMs));
    // The follower of the first frame ends itself once it has looked in the theme.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.children().size() == children; }, test::kHangMs));
    if (themeHasIcon) {
        EXPECT_EQ(QGuiApplication::windowIcon().name(), QStringLiteral("org.quorvex.Quorvex"));
        const QImage image = QGuiApplication::windowIcon().pixmap(32, 32).toImage();
        EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::green));
    } else {
        EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), builtIn.cacheKey());
    }
}

INSTANTIATE_TEST_SUITE_P(WindowIdentity, ThemeIcon, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ThemeHasIcon")
                                               : std::string("ThemeLacksIcon");
                         });

} // namespace
} // namespace quorvex

// Where the photo window goes beside the calculator: a table of screens and calculator places,
// and the remembered geometry coming back in a later run.

#include "WindowPlacement.h"
#include "EventLoopWaits.h"
#include "UserSettings.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Checks the placing in three steps: PlaceBeside as pure rectangle arithmetic, StartSizeFor
// against two screen areas, and TWindowPlacement with real widgets and stored settings. In the
// table the wanted size shrinks to the room beside the calculator, and the top edge moves up until
// the window fits: 918 rows from 265 would end at 1183, so the top becomes 1050 - 918 = 132. With
// 20 columns beside a wide calculator, less than the least width of 400, the window goes below.
TEST(WindowPlacement, BesideTheCalculatorOnTheSideWithMoreRoomAndOnTheScreen) {
    const QRect screen(0, 0, 1920, 1050); // available: a panel takes 30 rows
    const QSize calculator(420, 520), least(400, 300);
    const struct {
        const char* name;
        QRect available;
        QRect avoid;
        QSize wanted;
        QRect expected;
    } cases[] = {
        {"calculator centred: the left room, as wide as it is",
         screen,
         QRect(QPoint(750, 265), calculator),
         {1440, 918},
         QRect(0, 132, 750, 918)},
        {"calculator at the left: right of it",
         screen,
         QRect(QPoint(0, 0), calculator),
         {1440, 918},
         QRect(420, 0, 1440, 918)},
        {"calculator at the bottom right: left of it, held on the screen",
         screen,
         QRect(QPoint(1500, 530), calculator),
         {1440, 918},
         QRect(60, 132, 1440, 918)},
        {"a second screen to the right",
         screen.translated(1920, 0),
         QRect(QPoint(1920 + 1400, 100), calculator),
         {1440, 918},
         QRect(1920, 100, 1400, 918)},
        {"a wide calculator on a small screen: below it",
         QRect(0, 0, 800, 600),
         QRect(0, 0, 780, 200),
         {600, 500},
         QRect(0, 200, 600, 400)},
        {"the calculator fills the screen: on the screen all the same",
         QRect(0, 0, 800, 600),
         QRect(0, 0, 800, 600),
         {600, 500},
         QRect(0, 0, 600, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceBeside(c.avoid, c.available, c.wanted, least);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.available.contains(placed));
        // Where the calculator covers the whole screen an overlap can't be avoided, so that row is
        // only held to the screen.
        if (c.avoid != c.available) {
            EXPECT_FALSE(placed.intersects(c.avoid));
        }
    }
}

TEST(WindowPlacement, StartSizeFitsTheAvailableAreaAtAnyScale) {
    // 1920 × 1080 at a scale factor of 2 is 960 × 540 logical pixels.
    for (const QRect available : {QRect(0, 0, 960, 510), QRect(0, 0, 1920, 1050)}) {
        const QSize size = StartSizeFor(available);
        EXPECT_LE(size.width(), available.width());
        EXPECT_LE(size.height(), available.height());
        // Keeps a tiny size from passing: at least 480 of 960 columns, or 960 of 1920.
        EXPECT_GE(size.width(), available.width() / 2);
    }
}

TEST(WindowPlacement, TheUsersPlaceAndSizeComeBackInTheNextRun) {
    // Clears what a run that stopped early may have left, since a stored place would be used
    // instead of a fresh one.
    OpenUserSettings()->remove(QStringLiteral("TestWindow"));
    QWidget calculator;
    calculator.setGeometry(100, 100, 300, 300);
    calculator.show();
    // Overlaps the calculator in columns 300 to 399, which a fresh placement avoids, so finding
    // this rectangle again proves it was remembered.
    const QRect chosen(300, 60, 400, 300); // on the offscreen screen of 800 × 600
    {
        QLabel window(QStringLiteral("photo"));
        // Declared after the window, so it is destroyed before it.
        TWindowPlacement placement(window, QStringLiteral("TestWindow"));
        placement.ShowBeside(calculator);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kHangMs));
        EXPECT_FALSE(window.frameGeometry().intersects(calculator.frameGeometry()));
        window.setGeometry(chosen); // the user moves and resizes it
        window.close();
        window.show(); // brought back in the same run: where it was
        EXPECT_EQ(window.geometry(), chosen);
        window.close();
    }
    // A new widget and a new placement stand for the next run; only the settings name links them
    // to the first pair.
    QLabel later(QStringLiteral("photo"));
    TWindowPlacement placement(later, QStringLiteral("TestWindow"));
    placement.ShowBeside(calculator);
    EXPECT_EQ(later.geometry(), chosen);
    OpenUserSettings()->remove(QStringLiteral("TestWindow"));
}

} // namespace
} // namespace quorvex

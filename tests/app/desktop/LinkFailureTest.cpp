// A link the desktop cannot open: the click shows the error box naming the address; a link it
// opens shows nothing.

#include "ShownWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Clicks each link label under a desktop that fails to open addresses and then under one that
// succeeds, and compares what the desktop recorded: the addresses it was asked to open and the
// errors shown.
TEST(Links, AnAddressTheDesktopCannotOpenIsReportedByName) {
    const struct {
        const char* link;
        const char* address;
    } links[] = {{"Lab_Link", "https://quorvex.org/"}, {"Lab_eMail", "mailto:info@quorvex.org"}};
    for (const bool opens : {false, true}) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(link.link) + (opens ? " opens" : " fails"));
            // Made anew for each click, so the recorded lists hold nothing from an earlier case.
            const testing::ShownWindow window(opens);
            ASSERT_TRUE(window.shown);
            const auto& desktop = window.desktop;
            auto* label = window.form->findChild<QLabel*>(QString::fromLatin1(link.link));
            ASSERT_NE(label, nullptr);
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
            // Holds in both passes: the address is asked for exactly once, even when opening
            // fails.
            EXPECT_EQ(desktop->opened, QStringList{QString::fromLatin1(link.address)});
            if (opens) {
                EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join(u'|').toStdString();
            } else {
                // Stops here unless there is exactly one error, since the checks below read the
                // first entry.
                ASSERT_EQ(desktop->errors.size(), 1);
                EXPECT_TRUE(desktop->errors[0].contains(QString::fromLatin1(link.address)))
                    << desktop->errors[0].toStdString();
                EXPECT_TRUE(desktop->errors[0].contains(QStringLiteral("could not be opened")))
                    << desktop->errors[0].toStdString();
            }
        }
    }
}

} // namespace
} // namespace quorvex

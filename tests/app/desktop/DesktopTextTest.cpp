// The desktop's text rules: the period an error box adds, and the one character a locale's
// separator may be.

#include "Boxes.h"
#include "SystemSeparators.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace quorvex {
namespace {

// Feeds literal strings to ErrorBoxText and SeparatorOr and compares each result with the exact
// UTF-8 bytes expected, without making a window.
TEST(ErrorBoxText, AddsAPeriodUnlessTheMessageEndsAtOrBelowThePeriod) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Datei cameras.txt kann nicht ge\xC3\xB6"
         "ffnet werden",
         "Datei cameras.txt kann nicht ge\xC3\xB6"
         "ffnet werden."},
        {"ends.", "ends."},
        {"ends!", "ends!"},
        {"ends)", "ends)"},
        {"ends,", "ends,"},
        {"ends ", "ends "},
        {"ends-", "ends-"},
        {"ends/", "ends/."}, // '/' comes right after '.'
        {"ends\xC3\xB6", "ends\xC3\xB6."},
        {"", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)).toStdString(), c.shown) << c.message;
}

TEST(SeparatorOr, TakesExactlyOneCharacter) {
    EXPECT_EQ(SeparatorOr(QStringLiteral(","), "."), ",");
    // One character but three UTF-8 bytes: the limit counts characters, not bytes.
    EXPECT_EQ(SeparatorOr(QStringLiteral("\u202F"), ","), "\xE2\x80\xAF");
    // U+1D7CE takes two UTF-16 units in a QString, so a test for a size of 1 would wrongly fall
    // back to the comma.
    EXPECT_EQ(SeparatorOr(QString::fromUcs4(U"\U0001D7CE", 1), ","), "\xF0\x9D\x9F\x8E");
    // Empty text, like the two characters below, gives the second argument.
    EXPECT_EQ(SeparatorOr(QString(), "."), ".");
    EXPECT_EQ(SeparatorOr(QStringLiteral("''"), ","), ",");
}

} // namespace
} // namespace quorvex

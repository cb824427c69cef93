// The window's text rules and its locale wiring, without driving the window.

#include "Boxes.h"
#include "FieldText.h"
#include "NumberText.h"
#include "SystemSeparators.h"
#include "Unit1.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>

namespace quorvex {
namespace {

// The first three tests call the text helpers directly with literal input and compare the exact
// result, with no window involved. The last one builds a TForm1 without showing it and counts the
// calls to the separator reader handed in through TWindowServices.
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
    // The code of the last character decides: ',' (0x2C) and '-' (0x2D) lie below '.' (0x2E) and
    // get nothing added, while '/' (0x2F) does. An empty message becomes a lone period.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)).toStdString(), c.shown) << c.message;
}

TEST(DecodeBytes, ShowsUtf8AsUtf8AndEverythingElseAsLatin1) {
    EXPECT_EQ(DecodeBytes("Kamera\xC3\xA4 "), QStringLiteral("Kamera\u00E4 "));
    // 0xE4 would start a three-byte UTF-8 sequence, but a space follows, so the text is read as
    // Latin-1 and gives the same letter as the line above.
    EXPECT_EQ(DecodeBytes("Kamera\xE4 "), QStringLiteral("Kamera\u00E4 "));
    // An overlong form and a lone continuation byte are not UTF-8: every byte stays a letter.
    EXPECT_EQ(DecodeBytes("\xC0\xAF"), QStringLiteral("\u00C0\u00AF"));
    EXPECT_EQ(DecodeBytes("a\x80"), QStringLiteral("a\u0080"));
    // A byte-order mark is kept as a character of the name.
    EXPECT_EQ(DecodeBytes("\xEF\xBB\xBF"
                          "A"),
              QStringLiteral("\uFEFFA"));
    EXPECT_EQ(EncodeText(QStringLiteral("12,5\u00B0")), "12,5\xC2\xB0");
}

TEST(SeparatorOr, TakesExactlyOneCharacter) {
    EXPECT_EQ(SeparatorOr(QStringLiteral(","), "."), ",");
    EXPECT_EQ(SeparatorOr(QStringLiteral("\u202F"), ","), "\xE2\x80\xAF");
    // One character outside the basic plane takes two UTF-16 units in a QString, so a test for a
    // length of 1 would wrongly reject it.
    EXPECT_EQ(SeparatorOr(QString::fromUcs4(U"\U0001D7CE", 1), ","), "\xF0\x9D\x9F\x8E");
    EXPECT_EQ(SeparatorOr(QString(), "."), ".");
    EXPECT_EQ(SeparatorOr(QStringLiteral("''"), ","), ",");
}

TEST(TForm1, ReadsTheSeparatorsWhenMadeAndOnALocaleChange) {
    int reads = 0;
    TWindowServices services;
    services.readSeparators = [&reads] {
        ++reads;
        // The first read makes the comma the decimal separator and later reads the period, so
        // DecimalSeparator() shows which read took effect last.
        SetSeparators(reads == 1 ? "," : ".", reads == 1 ? "." : ",");
    };
    TForm1 form(services);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(DecimalSeparator(), ",");
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the second read can be checked at once.
    QApplication::sendEvent(&form, &change);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(DecimalSeparator(), ".");
}

} // namespace
} // namespace quorvex

// The catalogue bytes shown as text and the window's locale wiring, without driving the window.

#include "FieldText.h"
#include "NumberText.h"
#include "Unit1.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>

namespace quorvex {
namespace {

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

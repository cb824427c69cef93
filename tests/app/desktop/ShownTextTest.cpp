// Texts from outside shown as text: what would break a line or reorder it goes, everything
// else (letters of any script, emoji with their joiners) stays.

#include "ShownText.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(ShownText, LineBreaksControlsAndDirectionOverridesGo) {
    const struct {
        QString from;
        QString shown;
    } cases[] = {
        {QStringLiteral("Canon\r\nDistance: 1.000 m"), QStringLiteral("CanonDistance: 1.000 m")},
        {QString::fromUtf8("EOS \u202Egpj.exe"), QStringLiteral("EOS gpj.exe")},
        {QString::fromUtf8("a\u2066b\u2069c\u200Fd\u061Ce"), QStringLiteral("abcde")},
        {QString::fromUtf8("line\u2028next\u2029end\u0085"), QStringLiteral("linenextend")},
        {QString(QChar(0)) + QStringLiteral("x\x7f\ty"), QStringLiteral("x y")},
        {QString::fromUtf8("Ærø 東京 👩\u200D💻"), QString::fromUtf8("Ærø 東京 👩\u200D💻")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.from), c.shown) << c.from.toStdString();
    EXPECT_EQ(ShownText(QStringLiteral("first\nsecond\r"), TLineFeeds::Kept),
              QStringLiteral("first\nsecond"));
}

} // namespace
} // namespace quorvex

// Readability of the window under a light and a dark desktop palette: every field colour keeps
// its background and gets text of at least 4.5:1 contrast, links are readable blue (pure blue
// on light windows), and result fields can be told from input fields.

#include "Contrast.h"
#include "FieldColours.h"
#include "Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

QPalette LightPalette() {
    QPalette palette(QColor(239, 239, 239));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    // The pale yellow tooltip base differs clearly from the white edit base, unlike in the dark
    // palette.
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    return palette;
}

// A dark desktop theme: light text, and a tooltip background close to the edit background.
QPalette DarkPalette() {
    QPalette palette(QColor(49, 54, 59));
    palette.setColor(QPalette::Window, QColor(49, 54, 59));
    palette.setColor(QPalette::WindowText, QColor(252, 252, 252));
    palette.setColor(QPalette::Base, QColor(35, 38, 41));
    palette.setColor(QPalette::Text, QColor(252, 252, 252));
    palette.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    palette.setColor(QPalette::ToolTipText, QColor(252, 252, 252));
    return palette;
}

// The parameter is true for the dark palette. The application palette is shared by the whole
// process, so it is saved before each test and put back after it. Each test builds its form in its
// body, after SetUp, so the form starts under the chosen palette.
class UnderPalette : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(GetParam() ? DarkPalette() : LightPalette());
    }
    void TearDown() override { QApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

// The expected values follow from (lighter + 0.05) / (darker + 0.05) on relative luminance: black
// and white give 1.05 / 0.05 = 21, white and pure red 1.05 / 0.2626 = 4.0. The last check swaps
// its two colours, as the order of the arguments must not matter.
TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor(255, 255, 0)), 1.07, 0.005);
    EXPECT_NEAR(ContrastRatio(Qt::white, QColor(255, 0, 0)), 4.0, 0.005);
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), Qt::white), 8.59, 0.005);
    EXPECT_EQ(ContrastRatio(QColor(12, 34, 56), QColor(200, 100, 0)),
              ContrastRatio(QColor(200, 100, 0), QColor(12, 34, 56)));
}

TEST_P(UnderPalette, FieldTextIsReadableOnEveryFieldColour) {
    TForm1 form;
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        for (const TColor colour :
             {TColor::clWindow, TColor::clInfoBk, TColor::clRed, TColor::clYellow}) {
            // The colours are set one after another on the same edit without a reset, so each call
            // must also replace the text colour left by the one before.
            SetFieldColour(*edit, colour);
            const QPalette palette = edit->palette();
            SCOPED_TRACE(edit->objectName().toStdString() + " " +
                         palette.color(QPalette::Base).name().toStdString());
            // The background has to be exactly the field's colour, so the contrast can only be
            // reached through the text colour.
            EXPECT_EQ(palette.color(QPalette::Base), FieldColour(colour));
            EXPECT_GE(ContrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)),
                      kReadableContrast);
        }
    }
}

TEST_P(UnderPalette, LinksAreReadableBlue) {
    TForm1 form;
    for (const char* name : {"Lab_Link", "Lab_eMail"}) {
        const auto* link = form.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(link, nullptr);
        const QColor text = link->palette().color(QPalette::WindowText);
        const QColor window = form.palette().color(QPalette::Window);
        EXPECT_GE(ContrastRatio(text, window), kReadableContrast) << name;
        // Full blue keeps the link blue while red and green may rise to lighten it. Pure blue on
        // the dark window (49, 54, 59) would reach only about 1.4:1.
        EXPECT_EQ(text.blue(), 255) << name;
        if (!GetParam()) {
            EXPECT_EQ(text, QColor(0, 0, 255)) << name;
        }
    }
}

TEST_P(UnderPalette, ResultFieldsStandApartFromInputFields) {
    TForm1 form;
    const auto* input = form.findChild<QLineEdit*>(QStringLiteral("E_Brennweite_real"));
    for (const char* name : {"E_ChipBreite", "E_Brennweite_KB", "E_Bildwinkel"}) {
        const auto* result = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(result, nullptr);
        // Either sign is enough: a base colour that can be told apart, or a frame on just one of
        // the two edits.
        const bool apart = TellApart(result->palette().color(QPalette::Base),
                                     input->palette().color(QPalette::Base));
        EXPECT_TRUE(apart || result->hasFrame() != input->hasFrame()) << name;
    }
}

// The second argument turns the parameter into the suffix of the test name, so a failure shows
// which palette it ran under.
INSTANTIATE_TEST_SUITE_P(LightAndDark, UnderPalette, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

} // namespace
} // namespace quorvex

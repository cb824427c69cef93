// Every caption of the window is whole: each label keeps its place and size in the fixed layout,
// and its text's advance width in the window's font fits that width. Run under the fonts the
// package list installs, whose default sans-serif is wider than the layout was drawn for.

#include "ShownWindow.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(Captions, EveryLabelKeepsItsGeometryAndItsTextFits) {
    const struct {
        const char* name;
        QRect geometry;
    } labels[] = {
        {"Label1", {8, 0, 58, 13}},     {"Label2", {8, 40, 86, 13}},
        {"Label3", {112, 40, 84, 13}},  {"Label4", {8, 80, 92, 13}},
        {"Label8", {112, 80, 82, 13}},  {"Label5", {8, 120, 80, 13}},
        {"Label9", {112, 120, 94, 13}}, {"Label6", {8, 160, 89, 13}},
        {"Label7", {120, 160, 67, 13}}, {"Label10", {97, 178, 21, 13}},
        {"Lab_Link", {8, 200, 72, 13}}, {"Lab_eMail", {88, 200, 25, 13}},
    };
    testing::ShownWindow window;
    ASSERT_TRUE(window.shown);
    for (const auto& expected : labels) {
        const auto* label = window.form->findChild<QLabel*>(QString::fromLatin1(expected.name));
        ASSERT_NE(label, nullptr) << expected.name;
        EXPECT_EQ(label->geometry(), expected.geometry) << expected.name;
        const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(advance, label->contentsRect().width())
            << expected.name << " \"" << label->text().toStdString() << "\" in "
            << label->font().toString().toStdString();
    }
    const auto* box = window.form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(144, 200, 65, 17));
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->width() - indicator);
}

} // namespace
} // namespace quorvex

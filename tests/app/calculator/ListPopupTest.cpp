// The opened camera list under every installed style: about 16 rows of 13 pixels, with a scroll
// bar, for a catalogue of hundreds of cameras.

#include "EventLoopWaits.h"
#include "ShownWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace quorvex {
namespace {

// Checks the size of the opened list once for each style that QStyleFactory reports. The style
// belongs to the whole application, so SetUp keeps the current name before it switches, and
// TearDown puts that style back for later tests.
class ListPopup : public ::testing::TestWithParam<QString> {
  protected:
    void SetUp() override {
        savedStyle_ = QApplication::style()->name();
        QApplication::setStyle(GetParam());
    }
    void TearDown() override { QApplication::setStyle(savedStyle_); }

  private:
    QString savedStyle_;
};

TEST_P(ListPopup, SixteenRowsWithAScrollBar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path catalogue =
        folder.filePath(QStringLiteral("cameras.txt")).toStdString();
    {
        // The stream closes at the end of this block, which flushes all 500 lines to disk before
        // the window is given the path.
        std::ofstream out(catalogue);
        for (int i = 0; i < 500; ++i)
            out << "Camera_" << i << " 4000 22,7\n";
    }
    testing::ShownWindow window(true, catalogue);
    ASSERT_TRUE(window.shown);
    auto* list = window.form->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
    ASSERT_EQ(list->count(), 500);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, test::kHangMs));

    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    EXPECT_EQ(rowHeight, 13);
    // Dividing as double keeps a partly visible row: 200 pixels / 13 gives 15.4 rows. At 13 pixels
    // a row, the limits below admit viewport heights from 195 to 227 pixels.
    const double rows = double(view->viewport()->height()) / rowHeight;
    EXPECT_GE(rows, 15.0);
    EXPECT_LE(rows, 17.5);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    list->hidePopup();
}

// The style's name becomes the test's suffix, for which GoogleTest accepts only letters, digits
// and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(Styles, ListPopup, ::testing::ValuesIn(QStyleFactory::keys()),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
} // namespace quorvex

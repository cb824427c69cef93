// The program's boxes one after another: errors that come while a box is open (photos handed
// over by second starts, say) wait for it instead of opening a box inside its modal loop, each
// text once, and a few at most.

#include "Desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(BoxQueue, ErrorsWhileABoxIsOpenFollowItOnceEach) {
    TQtDesktop desktop;
    QStringList shown;
    int mostOpen = 0;
    QTimer closer;
    // Within the first box's loop: the same error a hundred times and many others, as a flood of
    // hand-overs would bring them.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible();
        mostOpen = std::max(mostOpen, open);
        shown << box->text();
        if (shown.size() == 1) {
            for (int i = 0; i < 100; ++i)
                desktop.ShowError(QStringLiteral("missing.jpg"));
            for (int i = 0; i < 20; ++i)
                desktop.ShowError(QStringLiteral("other %1").arg(i));
        }
        box->accept();
    });
    closer.start(0);
    desktop.ShowError(QStringLiteral("first"));
    QStringList expected{QStringLiteral("first"), QStringLiteral("missing.jpg")};
    for (int i = 0; i + 1 < TQtDesktop::kMostWaitingBoxes; ++i)
        expected << QStringLiteral("other %1").arg(i);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(mostOpen, 1);
}

} // namespace
} // namespace quorvex

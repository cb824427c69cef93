// Showing, checking, recording and closing the boxes of a scenario.

#include "RecordingDesktop.h"

#include "Boxes.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace quorvex::scenario {

void TRecordingDesktop::ShowMessage(const QString& text) {
    Show(QStringLiteral("message"), *MakeMessageBox(text), QMessageBox::NoIcon);
}

void TRecordingDesktop::ShowError(const QString& text) {
    Show(QStringLiteral("error"), *MakeErrorBox(text), QMessageBox::Critical);
}

// No browser is started: the address is only queued for `expect opened`, and the caller is told
// that opening succeeded.
bool TRecordingDesktop::OpenUrl(const QUrl& url) {
    opened.push_back(url.toString());
    return true;
}

// Deviations are collected rather than stopping the run, so one failing check can report several,
// such as "icon 3, 2 buttons".
void TRecordingDesktop::Show(const QString& kind, QMessageBox& box, int expectedIcon) {
    QStringList defects;
    // The empty test matters when the display name is empty too, as the two would then match.
    if (box.windowTitle() != QGuiApplication::applicationDisplayName() ||
        box.windowTitle().isEmpty())
        defects << QStringLiteral("caption \"%1\"").arg(box.windowTitle());
    if (box.icon() != expectedIcon)
        defects << QStringLiteral("icon %1").arg(box.icon());
    const QList<QAbstractButton*> buttons = box.buttons();
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (buttons.size() != 1 || !ok)
        defects << QStringLiteral("%1 buttons").arg(buttons.size());
    else if (static_cast<QAbstractButton*>(box.defaultButton()) != ok || box.escapeButton() != ok)
        defects << QStringLiteral("OK is not default and escape button");

    bool closedByEnter = true;
    QPointer<QMessageBox> open(&box);
    // Queued before exec(), which blocks until the box closes; the timer fires inside the box's
    // own event loop.
    QTimer::singleShot(0, &box, [open, &closedByEnter] {
        QTest::keyClick(open.data(), Qt::Key_Return);
        if (open && open->isVisible()) {
            closedByEnter = false;
            // Without this a box that ignores Enter would block the scenario forever. It also
            // yields Ok, so only closedByEnter tells the two cases apart.
            open->done(QMessageBox::Ok);
        }
    });
    const int result = box.exec();
    if (!closedByEnter || result != QMessageBox::Ok)
        defects << QStringLiteral("Enter does not close it with OK");
    // Appended at the back, while ExpectBox takes from the front.
    boxes.push_back({kind, box.text(), defects.join(QStringLiteral(", "))});
}

} // namespace quorvex::scenario

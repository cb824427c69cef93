// Building the message box and the error box.

#include "Boxes.h"

#include "ShownText.h"

#include <QGuiApplication>

namespace quorvex {
namespace {

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& text) {
    // Texts in boxes name photos and their cameras: shown as text, their lines the box's own.
    auto box = std::make_unique<QMessageBox>(icon, QGuiApplication::applicationDisplayName(),
                                             ShownText(text, TLineFeeds::Kept), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    // The main window normally stays on top; a box hidden behind it would block the program
    // without being seen.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text) {
    return MakeBox(QMessageBox::NoIcon, text);
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& text) {
    return MakeBox(QMessageBox::Critical, text);
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

} // namespace quorvex

#pragma once
// The two modal boxes the program shows: the message box (no icon) and the error box (stop
// icon). Both carry the application title as caption and one OK button that is the default
// and the escape button. They are built here and shown with exec().

#include <QMessageBox>
#include <QString>

#include <memory>

namespace quorvex {

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text);
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& text);

// The error box's text for an error message: a period is added unless the message already ends
// in a character whose code is at most that of the period (".", "!", ")", ",", a blank ...).
QString ErrorBoxText(const QString& message);

} // namespace quorvex

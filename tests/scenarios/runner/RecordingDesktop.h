#pragma once
// The desktop of a scenario: it shows the real message and error boxes, notes their kind and
// text (and anything about them that differs from the program's box rules), closes each with
// Enter as soon as it is open, and records the addresses handed to the desktop.

#include "Desktop.h"

#include <QString>

#include <deque>

class QMessageBox;

namespace quorvex::scenario {

struct TRecordedBox {
    QString kind; // "message" or "error"
    QString text;
    QString defect; // empty when caption, icon and buttons are as they must be
};

class TRecordingDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool OpenUrl(const QUrl& url) override;

    std::deque<TRecordedBox> boxes;
    std::deque<QString> opened;

  private:
    void Show(const QString& kind, QMessageBox& box, int expectedIcon);
};

} // namespace quorvex::scenario

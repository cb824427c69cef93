#pragma once
// What the window asks of the desktop besides its own controls: modal boxes and opening an
// address. The program uses TQtDesktop; tests put a recorder in its place.

#include <QList>
#include <QString>
#include <QUrl>

namespace quorvex {

class IDesktop {
  public:
    virtual ~IDesktop() = default;
    // The message box; returns when it is closed.
    virtual void ShowMessage(const QString& text) = 0;
    // The error box; `text` is final (ErrorBoxText already applied). Returns when it is closed,
    // or at once while another box is open: it then follows that one.
    virtual void ShowError(const QString& text) = 0;
    // Hands the address to the desktop; false when the desktop reports that it could not open
    // it (no browser or mail program, no launcher).
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// Boxes one after another, never one inside another: an error that comes while a box is open
// (a photo handed over by a second start, say) waits for it, once however often it comes, and
// a few of them at most.
class TQtDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool OpenUrl(const QUrl& url) override;

    static constexpr int kMostWaitingBoxes = 8;

  private:
    struct TBox {
        bool error;
        QString text;
        bool operator==(const TBox&) const = default;
    };
    void Show(TBox box);

    bool showing_ = false;
    QList<TBox> waiting_;
};

} // namespace quorvex

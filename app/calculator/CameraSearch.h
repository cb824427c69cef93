#pragma once
// Finding a camera by any part of its name: Ctrl+F in the window opens a search field with the
// matching cameras over the camera list, without a control of its own in the window's layout.
//
// Data flow: Ctrl+F -> the popup over CB_Kamera; each typed text -> the cameras whose names hold
// it, ignoring case and treating blanks and underscores alike -> the list of matches. Enter or a
// click on a match moves the focus to CB_Kamera (the field left runs its exit rule, which may
// keep the focus and so cancel the pick) and selects the camera there as a user's pick does:
// the current index, then QComboBox::activated, so the camera-change command runs once. Escape
// or a click elsewhere closes the popup and changes nothing.

#include <QFrame>
#include <QString>

class QComboBox;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;

namespace quorvex {

// The search's form of a name or a query: case folded, underscores as blanks.
QString SearchForm(const QString& text);

// Ctrl+F anywhere in `window` opens the search over `list`. The popup is built on its first use,
// so a start that never searches builds none of it.
void BindCameraSearch(QWidget& window, QComboBox& list);
// What Ctrl+F does, for a command of another window.
void OpenCameraSearch(QWidget& window, QComboBox& list);

class TCameraSearch final : public QFrame {
    Q_OBJECT

  public:
    TCameraSearch(QWidget& window, QComboBox& list);

    void Open();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Pick(int match);

    QComboBox& list_;
    QLineEdit* text_;
    QListView* matches_;
    QSortFilterProxyModel* filter_;
};

} // namespace quorvex

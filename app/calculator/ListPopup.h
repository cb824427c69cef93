#pragma once
// The camera list's opened list: about 16 rows of the list's item height with a scroll bar,
// whatever the desktop style. Some styles (Fusion among them) open a combo box as a menu as
// high as the screen, without a scroll bar, which makes a catalogue of thousands of cameras
// a wall of names; the list here is a drop-down list of fixed height under every style.
//
// The opened list is set up when it first opens: its view and popup frame cost a start more
// memory than all the window's other controls together.

#include <QComboBox>

namespace quorvex {

constexpr int kListPopupRows = 16;

class TDropDownList final : public QComboBox {
  public:
    // `itemHeight` in pixels: the height of each row of the opened list.
    TDropDownList(int itemHeight, QWidget* parent);

    void showPopup() override;

  private:
    int itemHeight_;
    bool popupReady_ = false;
};

} // namespace quorvex

// A scrolling drop-down list for a combo box under any style.

#include "ListPopup.h"

#include "WindowStyle.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace quorvex {
namespace {

// Gives a combo box an opened list with rows of fixed height. The constructor only stores the
// height and the row limit; the first showPopup installs style, delegate and scroll bar policy
// before the base class opens the list, and popupReady_ keeps later openings from repeating that.
class TFixedHeightDelegate final : public QStyledItemDelegate {
  public:
    TFixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width still follows the item's text.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

} // namespace

TDropDownList::TDropDownList(int itemHeight, QWidget* parent)
    : QComboBox(parent), itemHeight_(itemHeight) {
    setMaxVisibleItems(kListPopupRows);
}

void TDropDownList::showPopup() {
    if (!popupReady_) {
        popupReady_ = true;
        setStyle(&TWindowStyle::Shared());
        setItemDelegate(new TFixedHeightDelegate(itemHeight_, this));
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QComboBox::showPopup();
}

} // namespace quorvex

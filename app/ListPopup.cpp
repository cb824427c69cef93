// A scrolling drop-down list for a combo box under any style.

#include "ListPopup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace quorvex {
namespace {

// The application's style, except that combo boxes open as a list, not as a menu.
class TDropDownListStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Qt ignores maxVisibleItems for a non-editable combo box whose style returns non-zero
        // here, so the row limit depends on this 0 too.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Keeps each row's natural width but replaces its height with one fixed value.
class TFixedHeightDelegate final : public QStyledItemDelegate {
  public:
    TFixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

QStyle& DropDownListStyle() {
    static QPointer<TDropDownListStyle> shared;
    if (!shared) {
        shared = new TDropDownListStyle;
        // QWidget::setStyle takes no ownership, so the application owns the style. Once that
        // deletes it, the QPointer is null and the next call makes a new one.
        shared->setParent(qApp);
    }
    return *shared;
}

} // namespace

TDropDownList::TDropDownList(int itemHeight, QWidget* parent)
    : QComboBox(parent), itemHeight_(itemHeight) {
    setMaxVisibleItems(kListPopupRows);
}

void TDropDownList::showPopup() {
    if (!popupReady_) {
        // The setup runs once, at the first opening, so a list that is never opened gets neither
        // style nor delegate.
        popupReady_ = true;
        setStyle(&DropDownListStyle());
        setItemDelegate(new TFixedHeightDelegate(itemHeight_, this));
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QComboBox::showPopup();
}

} // namespace quorvex

// The camera search popup: a text field over a filtered view of the camera list.

#include "CameraSearch.h"

#include "Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex {
namespace {

// A popup frame holds a line edit and a list view, and the view shows the combo box's own model
// through a name filter. Typing refilters the view and makes the first match current; Enter or a
// click hands that match's row in the filtered view to Pick, which maps it back to a row of the
// combo box. The popup is found again as a child of its window on later searches, so its text,
// filter and position are set anew at each opening.
constexpr int kVisibleMatches = 16;
constexpr int kLeastWidth = 320;

class TNameFilter final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetQuery(const QString& query) {
        // Trimming comes after the underscores have become blanks, so "_AB_12" is searched as "ab
        // 12", and a query of nothing but blanks or underscores shows every camera.
        query_ = SearchForm(query).trimmed();
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (query_.isEmpty())
            return true;
        const QString name = sourceModel()->index(row, 0, parent).data().toString();
        return SearchForm(name).contains(query_);
    }

  private:
    QString query_;
};

} // namespace

QString SearchForm(const QString& text) {
    QString form = text.toCaseFolded();
    form.replace(u'_', u' ');
    return form;
}

TCameraSearch::TCameraSearch(QWidget& window, QComboBox& list)
    : QFrame(&window, Qt::Popup), list_(list) {
    setObjectName(QStringLiteral("CameraSearch"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("CameraSearchText"));
    text_->setAccessibleName(QStringLiteral("find camera"));
    text_->setPlaceholderText(QStringLiteral("find camera"));
    matches_ = new QListView(this);
    matches_->setObjectName(QStringLiteral("CameraSearchMatches"));
    matches_->setAccessibleName(QStringLiteral("matching cameras"));
    matches_->setFocusPolicy(Qt::NoFocus);
    matches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matches_->setUniformItemSizes(true);
    matches_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    filter_ = new TNameFilter(this);
    // The model is taken once, here: the combo box must already have its final model when the
    // first search opens.
    filter_->setSourceModel(list_.model());
    matches_->setModel(filter_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(text_);
    layout->addWidget(matches_);

    // With no match the index is invalid, which leaves no current row, and Enter then does
    // nothing.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& query) {
        static_cast<TNameFilter*>(filter_)->SetQuery(query);
        matches_->setCurrentIndex(filter_->index(0, 0));
    });
    connect(matches_, &QListView::clicked, this,
            [this](const QModelIndex& index) { Pick(index.row()); });
    text_->installEventFilter(this);
}

void OpenCameraSearch(QWidget& window, QComboBox& list) {
    // A popup that already exists keeps the list it was built with; `list` counts only on the
    // first call for a window.
    auto* search = window.findChild<TCameraSearch*>(QString(), Qt::FindDirectChildrenOnly);
    if (search == nullptr)
        search = new TCameraSearch(window, list);
    search->Open();
}

void BindCameraSearch(QWidget& window, QComboBox& list) {
    auto* shortcut = new QShortcut(kKeyFindCamera, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, &list] { OpenCameraSearch(window, list); });
}

void TCameraSearch::Open() {
    text_->clear();
    // Clearing a field that is already empty emits no textChanged, so the filter and the current
    // match are also reset directly.
    static_cast<TNameFilter*>(filter_)->SetQuery(QString());
    matches_->setCurrentIndex(filter_->index(0, 0));
    setFont(list_.font());
    // An empty view reports a row height of -1; the font height then keeps the popup at a usable
    // size. Rows of 18 pixels give 16 * 18 = 288 for the matches.
    const int row = std::max(matches_->sizeHintForRow(0), list_.fontMetrics().height());
    const int width = std::max(list_.width(), kLeastWidth);
    const int height =
        text_->sizeHint().height() + kVisibleMatches * row + 2 * matches_->frameWidth() + 4;
    QRect area(list_.mapToGlobal(QPoint(0, 0)), QSize(width, height));
    // Kept on the screen, as the list's own popup is.
    if (const QScreen* screen = list_.screen()) {
        const QRect available = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the popup is larger than the screen; the left or top edge then wins.
        area.moveLeft(std::clamp(area.left(), available.left(),
                                 std::max(available.left(), available.right() - width)));
        area.moveTop(std::clamp(area.top(), available.top(),
                                std::max(available.top(), available.bottom() - height)));
    }
    setGeometry(area);
    show();
    text_->setFocus(Qt::PopupFocusReason);
}

bool TCameraSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text_ || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (matches_->currentIndex().isValid())
            Pick(matches_->currentIndex().row());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The view never takes the focus, so the keys that move through the matches are passed on
        // to it while typing continues in the field.
        QApplication::sendEvent(matches_, event);
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void TCameraSearch::Pick(int match) {
    // An invalid match maps to row -1, which closes the popup without a pick.
    const int row = filter_->mapToSource(filter_->index(match, 0)).row();
    hide();
    if (row < 0)
        return;
    // Leaving the field runs its exit rule; a rule that keeps the focus cancels the pick, as it
    // keeps the list itself from opening.
    list_.setFocus(Qt::OtherFocusReason);
    if (!list_.hasFocus())
        return;
    // setCurrentIndex does not emit activated, so the signal is sent by hand, with the row of the
    // full list and also when that row was already selected.
    if (row != list_.currentIndex())
        list_.setCurrentIndex(row);
    emit list_.activated(row);
}

} // namespace quorvex

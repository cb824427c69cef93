// Entries and their undo steps in vectors; the table is redrawn from them after each change.

#include "MeasurementList.h"

#include "Keys.h"
#include "MeasureControls.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvex {
namespace {

// A button that takes no focus, as the mode's; its key works anywhere in the window and is named
// in its tooltip.
QPushButton* Button(const QString& text, const char* name, const QKeySequence& key,
                    const QString& tip) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(WithKey(tip, key));
    QObject::connect(new QShortcut(key, button, nullptr, nullptr, Qt::WindowShortcut),
                     &QShortcut::activated, button, &QPushButton::click);
    return button;
}

QString ModeText(TMeasureMode mode) {
    return QString::fromUtf8(mode == TMeasureMode::Size ? kSizeModeText : kDistanceModeText);
}

QString ResultText(const TPixelSlip& result, const QLocale& locale) {
    if (result.result == TPixelRuleResult::Nothing)
        return {};
    QString text = locale.toString(result.value, 'f', 3) + QStringLiteral(" m");
    if (result.low && result.high)
        text +=
            QStringLiteral(" (%1\u2013%2 m)")
                .arg(locale.toString(*result.low, 'f', 3), locale.toString(*result.high, 'f', 3));
    return text;
}

} // namespace

TMeasurementList::TMeasurementList(QWidget* parent) : QWidget(parent), table_(new QTableWidget) {
    setObjectName(QStringLiteral("MeasurementList"));
    table_->setObjectName(QStringLiteral("MeasurementTable"));
    table_->setColumnCount(3);
    table_->setHorizontalHeaderLabels({tr("Length"), tr("Computes"), tr("Result (\u00B11 px)")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of walking its cells.
    table_->setTabKeyNavigation(false);
    table_->setAccessibleName(tr("Measurements"));
    auto* copy = Button(tr("Copy"), "MeasurementCopy", kKeyCopyList,
                        tr("Copy the measurements as text, one a line"));
    auto* copyCsv = Button(tr("Copy CSV"), "MeasurementCopyCsv", kKeyCopyCsv,
                           tr("Copy the measurements as CSV, with a header line"));
    auto* remove = Button(tr("Delete"), "MeasurementDelete", kKeyDeleteMeasurement,
                          tr("Delete the chosen measurement"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(copyCsv);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(AsText()); });
    connect(copyCsv, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(AsCsv()); });
    connect(remove, &QPushButton::clicked, this, &TMeasurementList::DeleteCurrent);
    // Anywhere in the photo window: the last change of a line.
    connect(new QShortcut(QKeySequence(kKeyUndo), this), &QShortcut::activated, this,
            &TMeasurementList::Undo);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { Choose(row); });
    Show();
}

void TMeasurementList::Record(const TMeasurementEntry& entry) {
    if (current_ < 0) {
        entries_.push_back(entry);
        current_ = static_cast<int>(entries_.size()) - 1;
        undo_.push_back({TChange::TKind::Added, current_, {}});
    } else {
        undo_.push_back({TChange::TKind::Changed, current_, entries_[std::size_t(current_)]});
        entries_[std::size_t(current_)] = entry;
    }
    Show();
}

void TMeasurementList::StartNew() {
    current_ = -1;
    Show();
}

void TMeasurementList::Clear() {
    entries_.clear();
    undo_.clear();
    current_ = -1;
    Show();
}

void TMeasurementList::DeleteCurrent() {
    if (current_ < 0)
        return;
    undo_.push_back({TChange::TKind::Deleted, current_, entries_[std::size_t(current_)]});
    entries_.erase(entries_.begin() + current_);
    current_ = -1;
    Show();
}

bool TMeasurementList::Undo() {
    if (undo_.empty())
        return false;
    const TChange change = undo_.back();
    undo_.pop_back();
    if (change.kind == TChange::TKind::Added) {
        entries_.erase(entries_.begin() + change.index);
        current_ = -1;
        Show();
        return true;
    }
    current_ = change.index;
    if (change.kind == TChange::TKind::Deleted)
        entries_.insert(entries_.begin() + current_, change.before);
    else
        entries_[std::size_t(current_)] = change.before;
    Show();
    emit EntryChosen(entries_[std::size_t(current_)]);
    return true;
}

QString TMeasurementList::AsText() const {
    const QLocale locale;
    QStringList lines;
    for (const TMeasurementEntry& e : entries_)
        lines << QStringList{locale.toString(e.line.length(), 'f', 1) + QStringLiteral(" px"),
                             ModeText(e.mode), ResultText(e.result, locale)}
                     .join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

QString TMeasurementList::AsCsv() const {
    const QLocale c = QLocale::c();
    QStringList lines{QStringLiteral("length_px,computes,result_m,low_m,high_m")};
    const auto metres = [&](std::optional<double> v) {
        return v ? c.toString(*v, 'f', 6) : QString();
    };
    for (const TMeasurementEntry& e : entries_) {
        const bool known = e.result.result != TPixelRuleResult::Nothing;
        lines << QStringList{c.toString(e.line.length(), 'f', 1),
                             e.mode == TMeasureMode::Size ? QStringLiteral("size")
                                                          : QStringLiteral("distance"),
                             known ? metres(e.result.value) : QString(), metres(e.result.low),
                             metres(e.result.high)}
                     .join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TMeasurementList::Choose(int row) {
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    current_ = row;
    emit EntryChosen(entries_[std::size_t(row)]);
}

void TMeasurementList::Show() {
    const QLocale locale;
    table_->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const TMeasurementEntry& e = entries_[std::size_t(row)];
        const QString cells[] = {locale.toString(e.line.length(), 'f', 1) + QStringLiteral(" px"),
                                 ModeText(e.mode), ResultText(e.result, locale)};
        for (int column = 0; column < 3; ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    const QSignalBlocker quiet(table_);
    table_->clearSelection();
    if (current_ >= 0)
        table_->selectRow(current_);
}

} // namespace quorvex

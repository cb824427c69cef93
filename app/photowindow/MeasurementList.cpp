// Entries and their undo steps in vectors; the table is redrawn from them after each change.

#include "MeasurementList.h"

#include "Keys.h"
#include "MeasureControls.h"
#include "ResultText.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
    return MeasureCaption(mode == TMeasureMode::Size ? kSizeModeText : kDistanceModeText);
}

// The result with its one-pixel range, and the size across the distance's spread.
QString ResultText(const TMeasurementEntry& entry, const QLocale& locale) {
    const TPixelSlip& result = entry.result;
    if (result.result == TPixelRuleResult::Nothing)
        return {};
    const int decimals = RangeDecimals(result);
    QString text = locale.toString(result.value, 'f', decimals) + QStringLiteral(" m");
    if (result.low && result.high)
        text += QStringLiteral(" (%1\u2013%2 m)")
                    .arg(locale.toString(*result.low, 'f', decimals),
                         locale.toString(*result.high, 'f', decimals));
    if (entry.spread) {
        if (const QString spread = SpreadText(*entry.spread, locale); !spread.isEmpty())
            text += QStringLiteral("; ") + spread;
    }
    return text;
}

// A number for a spreadsheet: the user's decimal sign, no group separators, no unit.
QString PlainNumber(double value, int decimals, QLocale locale) {
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

namespace {

QString CsvMetres(std::optional<double> metres, const QLocale& c) {
    return metres ? c.toString(*metres, 'f', 6) : QString();
}

// The spread's columns of the CSV: its kind, the size at its ends and its distances (an empty
// far end of a sharp zone is infinity).
QStringList SpreadColumns(const TMeasurementEntry& entry, const QLocale& c) {
    if (!entry.spread)
        return {QString(), QString(), QString(), QString(), QString()};
    const TSizeSpread& s = *entry.spread;
    static const char* const kinds[] = {"recorded range", "recorded step", "sharp zone", "typed"};
    const auto& d = s.distances;
    const bool typed = d.source == TSpreadSource::Typed;
    return {QString::fromLatin1(kinds[static_cast<int>(d.source)]), CsvMetres(s.smallest, c),
            CsvMetres(s.largest, c), typed ? QString() : CsvMetres(d.nearMetres, c),
            typed ? QString() : CsvMetres(d.farMetres, c)};
}

} // namespace

QString ModeWord(TMeasureMode mode) {
    return mode == TMeasureMode::Size ? QStringLiteral("size") : QStringLiteral("distance");
}

QStringList ResultColumns(const TMeasurementEntry& entry, const QLocale& c) {
    const bool known = entry.result.result != TPixelRuleResult::Nothing;
    return QStringList{known ? CsvMetres(entry.result.value, c) : QString(),
                       CsvMetres(entry.result.low, c), CsvMetres(entry.result.high, c)}
           << SpreadColumns(entry, c);
}

int RangeDecimals(const TPixelSlip& result) {
    if (!result.low || !result.high)
        return 3;
    const double narrowest =
        std::min(std::abs(result.value - *result.low), std::abs(*result.high - result.value));
    int decimals = 3;
    while (decimals < 6 && narrowest > 0 && narrowest < 0.5 * std::pow(10.0, -decimals))
        ++decimals;
    return decimals;
}

TMeasurementList::TMeasurementList(QWidget* parent)
    : QWidget(parent), table_(new QTableWidget),
      update_(Button(tr("Update row"), "MeasurementUpdate", kKeyUpdateRow,
                     tr("Replace the selected row with the line and mode shown"))) {
    setObjectName(QStringLiteral("MeasurementList"));
    table_->setObjectName(QStringLiteral("MeasurementTable"));
    table_->setColumnCount(3);
    table_->setHorizontalHeaderLabels({tr("Length"), tr("Computes"), tr("Result (±1 px)")});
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
    // Two rows: four buttons side by side would widen the window past a small screen.
    auto* buttons = new QGridLayout;
    buttons->addWidget(update_, 0, 0);
    buttons->addWidget(remove, 0, 1);
    buttons->addWidget(copy, 1, 0);
    buttons->addWidget(copyCsv, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(update_, &QPushButton::clicked, this, &TMeasurementList::UpdateRequested);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(AsText()); });
    connect(copyCsv, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(AsCsv()); });
    connect(remove, &QPushButton::clicked, this, &TMeasurementList::DeleteCurrent);
    // Anywhere in the photo window: the last change of a line.
    connect(new QShortcut(QKeySequence(kKeyUndo), this), &QShortcut::activated, this,
            &TMeasurementList::Undo);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (log_ && row >= 0 && row < static_cast<int>(log_->Entries().size())) {
            log_->Select(row);
            emit RowChosen(row);
        }
    });
    Show();
}

void TMeasurementList::ShowLog(TMeasurementLog* log) {
    if (log_)
        disconnect(log_, nullptr, this, nullptr);
    log_ = log;
    if (log_)
        connect(log_, &TMeasurementLog::Changed, this, &TMeasurementList::Show);
    Show();
}

// Every change of the calculator's fields or the line asks this; the rows stay as they are, so
// that a long list is not laid out again on every keystroke.
void TMeasurementList::SetUpdatable(bool updatable) {
    updatable_ = updatable;
    update_->setEnabled(updatable_ && log_ && log_->Selected() >= 0);
}

const std::vector<TMeasurementEntry>& TMeasurementList::Entries() const {
    static const std::vector<TMeasurementEntry> none;
    return log_ ? log_->Entries() : none;
}

void TMeasurementList::DeleteCurrent() {
    if (log_)
        log_->Remove(log_->Selected());
}

bool TMeasurementList::Undo() {
    if (!log_)
        return false;
    const std::optional<int> row = log_->Undo();
    if (row && *row >= 0)
        emit RowChosen(*row);
    return row.has_value();
}

QString TMeasurementList::AsText() const {
    const QLocale locale;
    QStringList lines{QStringList{tr("Length (px)"), tr("Computes"), tr("Result (m)"),
                                  tr("Low (m)"), tr("High (m)")}
                          .join(QLatin1Char('\t'))};
    for (const TMeasurementEntry& e : Entries()) {
        const bool known = e.result.result != TPixelRuleResult::Nothing;
        const int decimals = RangeDecimals(e.result);
        const auto metres = [&](std::optional<double> value) {
            return known && value ? PlainNumber(*value, decimals, locale) : QString();
        };
        lines << QStringList{PlainNumber(e.line.length(), 1, locale), ModeText(e.mode),
                             metres(e.result.value), metres(e.result.low), metres(e.result.high)}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TMeasurementList::AsCsv() const {
    const QLocale c = QLocale::c();
    QStringList lines{QStringLiteral("length_px,computes,result_m,low_m,high_m,") +
                      QLatin1String(kSpreadHeader)};
    for (const TMeasurementEntry& e : Entries())
        lines << (QStringList{c.toString(e.line.length(), 'f', 1), ModeWord(e.mode)}
                  << ResultColumns(e, c))
                     .join(QLatin1Char(','));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TMeasurementList::Show() {
    const QLocale locale;
    const std::vector<TMeasurementEntry>& entries = Entries();
    const int before = table_->rowCount();
    table_->setRowCount(static_cast<int>(entries.size()));
    bool earlierRowChanged = table_->rowCount() < before;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const TMeasurementEntry& e = entries[std::size_t(row)];
        const QString cells[] = {locale.toString(e.line.length(), 'f', 1) + QStringLiteral(" px"),
                                 ModeText(e.mode), ResultText(e, locale)};
        // Cells are kept and only changed texts set: Enter adds one row, and the rows above it
        // need no new items.
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = table_->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(row, column, item);
            }
            if (item->text() != cells[column]) {
                item->setText(cells[column]);
                item->setToolTip(cells[column]);
                earlierRowChanged = earlierRowChanged || row < before;
            }
        }
    }
    // Each column as wide as its texts, so that no result is cut; the last fills the rest.
    // Measured once the rows are in: a header that sizes itself to its contents measures every
    // row again for each cell set, which made a long list slow to show. Rows only added (Enter)
    // can only widen a column, so then only they are measured, as the table measures a cell.
    if (earlierRowChanged || !measured_) {
        table_->resizeColumnsToContents();
        measured_ = true;
    } else {
        const int grid = table_->showGrid() ? 1 : 0;
        for (int column = 0; column + 1 < table_->columnCount(); ++column) {
            int width = table_->columnWidth(column);
            for (int row = before; row < table_->rowCount(); ++row)
                width = std::max(
                    width,
                    table_->sizeHintForIndex(table_->model()->index(row, column)).width() + grid);
            if (width != table_->columnWidth(column))
                table_->setColumnWidth(column, width);
        }
    }
    const int selected = log_ ? log_->Selected() : -1;
    const QSignalBlocker quiet(table_);
    table_->clearSelection();
    if (selected >= 0)
        table_->selectRow(selected);
    SetUpdatable(updatable_);
    emit Shown();
}

} // namespace quorvex

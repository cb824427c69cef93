#pragma once
// Every measurement of the photo, under the result line: its length, what it computed and the
// result with its one-pixel range; one selected to show and adjust, deletable, copyable as
// text or CSV, and Ctrl+Z undoing the last change of a line.
//
// Data flow: the list shows the photo's TMeasurementLog (owned by the photo's session) and
// follows its changes; a row the user clicks, or a row an undo brings back, goes out as
// RowChosen for the owner to put into the view and the mode toggle; "Update row" goes out as
// UpdateRequested. Deleting and undoing change the log itself.

#include "MeasurementLog.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace quorvex {

// The decimals that tell a result from the ends of its range: three, more while the range
// would round to the result itself (at most six).
int RangeDecimals(const TPixelSlip& result);

// What both CSVs write of a measurement, in the C locale: the word for its mode, and its result
// columns (result, low and high in metres, then the distance spread's, whose header is
// kSpreadHeader).
inline constexpr char kSpreadHeader[] =
    "spread,spread_low_m,spread_high_m,spread_near_m,spread_far_m";
QString ModeWord(TMeasureMode mode);
QStringList ResultColumns(const TMeasurementEntry& entry, const QLocale& c);

class TMeasurementList final : public QWidget {
    Q_OBJECT

  public:
    explicit TMeasurementList(QWidget* parent = nullptr);

    // The photo's measurements; nullptr shows none.
    void ShowLog(TMeasurementLog* log);
    TMeasurementLog* Log() const { return log_; }
    // Whether "Update row" may replace the selected row (a line is drawn).
    void SetUpdatable(bool updatable);

    const std::vector<TMeasurementEntry>& Entries() const;
    void DeleteCurrent();
    // Takes back the log's last change; false when there is none.
    bool Undo();
    // One line a measurement, in the user's locale, columns separated by tabs.
    QString AsText() const;
    // A header and one line a measurement, with a decimal point whatever the locale.
    QString AsCsv() const;

  signals:
    void RowChosen(int row);
    void UpdateRequested();
    // The rows or the selection shown changed.
    void Shown();

  private:
    void Show();

    QTableWidget* table_;
    QPushButton* update_;
    QPointer<TMeasurementLog> log_;
    bool measured_ = false; // the columns fit every row's texts
    bool updatable_ = false;
};

} // namespace quorvex

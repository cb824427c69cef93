#pragma once
// Every measurement of the photo, under the result line: its length, what it computed and the
// result with its one-pixel range; one selected to show and adjust, deletable, copyable as
// text or CSV, and Ctrl+Z undoing the last change of a line.
//
// Data flow: the owner records each accepted measurement (a new line appends one, an adjusted
// line replaces its own); a row the user picks, or a line an undo brings back, goes out as
// EntryChosen for the owner to put into the view and the mode toggle.

#include "Measuring.h"

#include <QLineF>
#include <QString>
#include <QWidget>

#include <vector>

class QTableWidget;

namespace quorvex {

struct TMeasurementEntry {
    QLineF line; // image pixels
    TMeasureMode mode = TMeasureMode::Size;
    TPixelSlip result; // the derived quantity in metres, with its range
};

class TMeasurementList final : public QWidget {
    Q_OBJECT

  public:
    explicit TMeasurementList(QWidget* parent = nullptr);

    // The current entry, or a new one after StartNew or when none is current.
    void Record(const TMeasurementEntry& entry);
    // A new line is being drawn: the next Record appends.
    void StartNew();
    // A new photo: no entries, nothing to undo.
    void Clear();
    void DeleteCurrent();
    // Takes back the last record or deletion; false when there is none.
    bool Undo();

    const std::vector<TMeasurementEntry>& Entries() const { return entries_; }
    // One line a measurement, in the user's locale, columns separated by tabs.
    QString AsText() const;
    // A header and one line a measurement, with a decimal point whatever the locale.
    QString AsCsv() const;

  signals:
    void EntryChosen(const TMeasurementEntry& entry);

  private:
    struct TChange {
        enum class TKind { Added, Changed, Deleted } kind;
        int index;
        TMeasurementEntry before; // what Changed and Deleted put back
    };
    void Show();
    void Choose(int row);

    QTableWidget* table_;
    std::vector<TMeasurementEntry> entries_;
    std::vector<TChange> undo_;
    int current_ = -1; // the entry the line in the view belongs to; -1: a new line
};

} // namespace quorvex

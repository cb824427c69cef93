#pragma once
// The measurements of one photo: each line measured, what it computed and the result with its
// range, the one selected, and the undo of every change.
//
// Data flow: measuring adds a row for each Enter and replaces one only when told to (the row
// being edited); the list widget shows the rows and the selection and hands back the user's
// picks and deletions; Undo takes back the last change and names the row it brought back.
// Changed follows every change.

#include "Measuring.h"

#include <QLineF>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace quorvex {

// The calculator's values a measurement was made with, as Enter left them.
struct TMeasurementContext {
    QString camera;
    double imageWidth = 0;  // pixels
    double sensorWidth = 0; // mm
    double focalLength = 0; // mm, the real one
    double distance = 0;    // m; in distance mode, the one measured
    QString distanceSource; // where the distance came from, in words
};

struct TMeasurementEntry {
    QLineF line; // image pixels
    TMeasureMode mode = TMeasureMode::Size;
    TPixelSlip result; // the derived quantity in metres, with its range
    TMeasurementContext context = {};
    std::optional<TSizeSpread> spread = {}; // in size mode, the size across the distance's spread
};

class TMeasurementLog final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    const std::vector<TMeasurementEntry>& Entries() const { return entries_; }
    // The row shown highlighted; -1 for none.
    int Selected() const { return selected_; }
    void Select(int row);

    // Appends and selects the new row; returns its index.
    int Add(const TMeasurementEntry& entry);
    void Replace(int row, const TMeasurementEntry& entry);
    void Remove(int row);
    // Takes back the last Add, Replace or Remove: nullopt when there is none; else the row it
    // put back (selected), or -1 after an Add was taken back.
    std::optional<int> Undo();

  signals:
    void Changed();

  private:
    struct TChange {
        enum class TKind { Added, Replaced, Removed } kind;
        int index;
        TMeasurementEntry before; // what Replaced and Removed put back
    };
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(entries_.size()); }

    std::vector<TMeasurementEntry> entries_;
    std::vector<TChange> undo_;
    int selected_ = -1;
};

} // namespace quorvex

// Entries and their undo steps in two vectors.

#include "MeasurementLog.h"

namespace quorvex {

// Each edit changes the rows and pushes what reverses it, with the row's index. Undo pops the
// newest step first, so the rows then stand as that edit left them and the index fits again.
// Selecting pushes no step.
void TMeasurementLog::Select(int row) {
    selected_ = Valid(row) ? row : -1;
    emit Changed();
}

int TMeasurementLog::Add(const TMeasurementEntry& entry) {
    entries_.push_back(entry);
    selected_ = static_cast<int>(entries_.size()) - 1;
    undo_.push_back({TChange::TKind::Added, selected_, {}});
    emit Changed();
    return selected_;
}

void TMeasurementLog::Replace(int row, const TMeasurementEntry& entry) {
    if (!Valid(row))
        return;
    undo_.push_back({TChange::TKind::Replaced, row, entries_[std::size_t(row)]});
    entries_[std::size_t(row)] = entry;
    selected_ = row;
    emit Changed();
}

void TMeasurementLog::Remove(int row) {
    // With no row selected the list passes -1, which leaves the rows and undo steps alone and
    // emits nothing.
    if (!Valid(row))
        return;
    undo_.push_back({TChange::TKind::Removed, row, entries_[std::size_t(row)]});
    entries_.erase(entries_.begin() + row);
    selected_ = -1;
    emit Changed();
}

std::optional<int> TMeasurementLog::Undo() {
    if (undo_.empty())
        return std::nullopt;
    // A copy, since pop_back destroys the element.
    const TChange change = undo_.back();
    undo_.pop_back();
    if (change.kind == TChange::TKind::Added) {
        entries_.erase(entries_.begin() + change.index);
        selected_ = -1;
    } else {
        // Removing B from A, B, C stored index 1; inserting there puts B back before C.
        if (change.kind == TChange::TKind::Removed)
            entries_.insert(entries_.begin() + change.index, change.before);
        else
            entries_[std::size_t(change.index)] = change.before;
        selected_ = change.index;
    }
    emit Changed();
    return selected_;
}

} // namespace quorvex

#pragma once
// Every key of both windows as the "Keyboard shortcuts" box lists it: the program's own keys
// (Keys.h) and the ones the controls bring (Tab, the arrows, the mouse wheel).

#include <QString>

#include <vector>

namespace quorvex {

struct TKeyListEntry {
    QString keys; // as the user reads them, e.g. "Ctrl+O" or "Shift+Arrow keys"
    QString what;
};

struct TKeyListSection {
    QString title;
    std::vector<TKeyListEntry> entries;
};

std::vector<TKeyListSection> KeyList();

// The list as an HTML table for the box, one table a section.
QString KeyListHtml(const std::vector<TKeyListSection>& sections);

} // namespace quorvex

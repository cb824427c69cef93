#pragma once
// The camera catalogue as the window keeps it for the whole run: the file's bytes in one block
// and where every 16th row starts. A row is found from the nearest start before it, and list
// items are made from rows when asked for, so a catalogue of many thousands of cameras costs
// little more memory than its file. (Memory that a program touches costs start-up time too.)
//
// Data flow: ParseKatalog splits the bytes once at start-up; the camera list reads ItemCount
// and Item(i) for its texts, and loading a camera reads Row(i).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

class TKatalog {
  public:
    TKatalog() = default;

    // Every line of the file, in order: CR, LF and CR LF each end a line (LF CR is two
    // breaks), a last line without a break counts, and a NUL byte ends the text.
    std::size_t RowCount() const { return rowCount_; }
    // Throws std::out_of_range for an index at or beyond RowCount().
    std::string_view Row(std::size_t index) const;

    // The list holds one item per row up to the first empty row, then the added cameras.
    std::size_t ItemCount() const { return itemCount_ + added_.size(); }
    // The row's trimmed text up to and including its first blank; empty when it has no blank.
    std::string Item(std::size_t index) const;
    // The row of list item `index`: the file's row, or an added camera's. An index beyond the
    // items is taken as a row index (Row).
    std::string_view ItemRow(std::size_t index) const;
    // Every item's row in list order, in one pass over the text: for reading the whole list,
    // which ItemRow would walk again from a start for each item.
    std::vector<std::string_view> ItemRows() const;

    // Adds a camera that the file lacks (a photo's camera) as the last list item, in memory
    // only: the file is never written. Returns its item index.
    std::size_t AddItem(std::string_view name, long imageWidth, double sensorWidthMm);

  private:
    friend TKatalog ParseKatalog(std::string bytes);

    static constexpr std::size_t kRowsPerStart = 16;

    std::string bytes_;
    std::vector<std::size_t> starts_; // of rows 0, 16, 32, ...
    std::size_t rowCount_ = 0;
    std::size_t itemCount_ = 0;
    std::vector<std::string> added_; // items after the file's
};

TKatalog ParseKatalog(std::string bytes);

// A byte with a code from 0 to 32 is blank-like: it is trimmed from both ends of a row, and it
// ends a name.
bool IsBlankLike(char c);
std::string_view TrimBlankLike(std::string_view s);

} // namespace quorvex

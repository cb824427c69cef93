// Apple's maker note read from its bytes: the note's one IFD in either byte order, and notes
// that are none, are cut short or point outside themselves.

#include "AppleMakerNote.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex::photo {
namespace {

using Bytes = std::vector<unsigned char>;

void Put(Bytes& out, std::uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

struct Entry {
    std::uint16_t tag;
    std::uint16_t type; // 9 signed long, 10 signed rational
    std::uint32_t count;
    std::vector<std::int32_t> values; // longs, or numerator and denominator pairs
};

// "Apple iOS", NUL, version 1, the byte order, then one IFD whose values longer than 4 bytes
// follow it, at offsets from the note's first byte.
Bytes Note(const std::vector<Entry>& entries, bool bigEndian = true) {
    const std::string head("Apple iOS\0\0\1", 12);
    Bytes note(head.begin(), head.end());
    note.push_back(bigEndian ? 'M' : 'I');
    note.push_back(bigEndian ? 'M' : 'I');
    Put(note, static_cast<std::uint32_t>(entries.size()), 2, bigEndian);
    Bytes data;
    const std::uint32_t dataAt = static_cast<std::uint32_t>(14 + 2 + 12 * entries.size() + 4);
    for (const Entry& e : entries) {
        Put(note, e.tag, 2, bigEndian);
        Put(note, e.type, 2, bigEndian);
        Put(note, e.count, 4, bigEndian);
        Bytes value;
        for (std::int32_t v : e.values)
            Put(value, static_cast<std::uint32_t>(v), 4, bigEndian);
        if (value.size() <= 4) {
            value.resize(4);
            note.insert(note.end(), value.begin(), value.end());
        } else {
            Put(note, dataAt + static_cast<std::uint32_t>(data.size()), 4, bigEndian);
            data.insert(data.end(), value.begin(), value.end());
        }
    }
    Put(note, 0, 4, bigEndian);
    note.insert(note.end(), data.begin(), data.end());
    return note;
}

const Entry kVersion{0x0001, 9, 1, {14}};
const Entry kRange{0x000c, 10, 2, {305, 1000, 387, 1000}};

std::string Read(const Bytes& note) {
    const std::optional<TagValue> value = AppleFocusDistanceRange(note.data(), note.size());
    if (!value)
        return "none";
    std::string text;
    for (const Quotient& q : value->numbers)
        text += (text.empty() ? "" : " ") + std::to_string(long(q.numerator)) + "/" +
                std::to_string(long(q.denominator));
    return text;
}

TEST(AppleMakerNote, TheFocusRangeIsReadInEitherByteOrder) {
    EXPECT_EQ(Read(Note({kVersion, kRange})), "305/1000 387/1000");
    EXPECT_EQ(Read(Note({kVersion, kRange}, false)), "305/1000 387/1000");
    EXPECT_EQ(Read(Note({kRange, {0x0008, 10, 3, {-1, 1, 2, 100, -98, 100}}})),
              "305/1000 387/1000");
}

TEST(AppleMakerNote, WhatIsNoNoteOrNoRangeGivesNone) {
    Bytes otherMaker = Note({kRange});
    otherMaker[0] = 'a';
    Bytes noByteOrder = Note({kRange});
    noByteOrder[12] = 'X';
    Bytes outside = Note({kRange});
    outside.resize(outside.size() - 8); // the range's second rational is past the end
    Bytes farOffset = Note({kRange});
    farOffset[14 + 2 + 8 + 3] = 0xF0; // the range's offset, low byte: past the end
    Bytes countTooLarge = Note({kRange});
    countTooLarge[14] = 0xFF; // 65,280 entries and more, in a note of 50 bytes
    Bytes headerAlone = Note({kRange});
    headerAlone.resize(14);
    const struct {
        const char* what;
        Bytes note;
    } cases[] = {
        {"no range", Note({kVersion})},
        {"no entries", Note({})},
        {"another maker's signature", otherMaker},
        {"no byte order", noByteOrder},
        {"cut inside the range", outside},
        {"the range's offset past the end", farOffset},
        {"more entries than bytes", countTooLarge},
        {"the header alone", headerAlone},
        {"nothing", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.note), "none") << c.what;
}

} // namespace
} // namespace quorvex::photo

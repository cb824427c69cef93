#pragma once
// The outcome of reading one photo file: the record, or why the file could not be read. Plain
// values, shared by the reader, the photo helper and the calculator, which sees nothing of the
// metadata library.

#include "PhotoRecord.h"

#include <string>

namespace quorvex::photo {

// Why a file could not be read at all; None when a record was made (it may still have no
// metadata: see PhotoRecord::hasMetadata).
enum class ReadFailure {
    None,
    NotARegularFile, // a folder, FIFO, socket or device
    CannotOpen,      // missing, vanished or unreadable
    NotAnImage,      // empty, or no image type the metadata library knows
    Video,           // refused before reading: video parsers are not trusted with photos
    Corrupt,         // the metadata library gave up on the file's structure
};

struct ReadResult {
    ReadFailure failure = ReadFailure::None;
    std::string message; // English, for the user: what went wrong, without the file's name
    PhotoRecord record;  // valid when failure is None
};

} // namespace quorvex::photo

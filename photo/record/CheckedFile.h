#pragma once
// A photo file opened for reading only after it has shown itself to be a regular file, so that
// a folder, FIFO, socket or device gets a clear message and never blocks the program.
//
// Data flow: the calculator opens the path here and hands the descriptor to the photo helper;
// the reader opens it here again (ReadPhotoFile, LargestPreview), and the metadata library then
// reads the very file that was checked, through the open descriptor's name in /proc.

#include "ReadResult.h"

#include <filesystem>
#include <string>

namespace quorvex::photo {

class CheckedFile {
  public:
    static CheckedFile Open(const std::filesystem::path& file);
    ~CheckedFile();
    CheckedFile(CheckedFile&& other) noexcept;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;
    CheckedFile& operator=(CheckedFile&&) = delete;

    ReadFailure Failure() const { return failure_; }
    const std::string& Message() const { return message_; }
    // -1 unless the file passed every check.
    int Descriptor() const { return failure_ == ReadFailure::None ? descriptor_ : -1; }
    // The name under which the metadata library opens the checked file.
    std::string PathForLibrary() const;

  private:
    CheckedFile() = default;

    ReadFailure failure_ = ReadFailure::None;
    std::string message_;
    int descriptor_ = -1;
    std::filesystem::path path_;
};

} // namespace quorvex::photo

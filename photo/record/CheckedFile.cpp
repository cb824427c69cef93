/*
 * Opens a path for reading once it has proved to be a regular file with content, or keeps a
 * failure kind and a sentence for the user. Open asks stat first, then opens, then asks fstat
 * about the descriptor itself, so the verdict holds for the file actually open. The object owns
 * that descriptor until it is destroyed or moved from. PathForLibrary names the same descriptor
 * for code that takes only a path, so the name is of use only while the object lives.
 */
#include "CheckedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::photo {

namespace {

std::string NotRegularMessage(mode_t mode) {
    if (S_ISDIR(mode))
        return "It is a folder, not a photo.";
    if (S_ISFIFO(mode))
        return "It is a pipe, not a photo.";
    if (S_ISSOCK(mode))
        return "It is a socket, not a photo.";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "It is a device, not a photo.";
    return "It is not a regular file.";
}

std::string CannotOpenMessage(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "The file does not exist (any more).";
    case EACCES:
    case EPERM:
        return "You are not allowed to read it.";
    default:
        return "It cannot be opened.";
    }
}

} // namespace

CheckedFile CheckedFile::Open(const std::filesystem::path& file) {
    CheckedFile checked;
    checked.path_ = file;
    struct stat status {};
    // Looked at before opening: opening some devices already does something.
    if (::stat(file.c_str(), &status) != 0) {
        checked.failure_ = ReadFailure::CannotOpen;
        checked.message_ = CannotOpenMessage(errno);
        return checked;
    }
    if (!S_ISREG(status.st_mode)) {
        checked.failure_ = ReadFailure::NotARegularFile;
        checked.message_ = NotRegularMessage(status.st_mode);
        return checked;
    }
    // Non-blocking, so that a file swapped for a FIFO in the meantime cannot block; checked
    // again on the descriptor for the same reason.
    checked.descriptor_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (checked.descriptor_ < 0) {
        checked.failure_ = ReadFailure::CannotOpen;
        checked.message_ = CannotOpenMessage(errno);
        return checked;
    }
    if (::fstat(checked.descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        checked.failure_ = ReadFailure::NotARegularFile;
        checked.message_ = NotRegularMessage(status.st_mode);
        return checked;
    }
    // The descriptor stays open here until the destructor closes it; Descriptor() hides it because
    // a failure is set.
    if (status.st_size == 0) {
        checked.failure_ = ReadFailure::NotAnImage;
        checked.message_ = "It is empty.";
    }
    return checked;
}

CheckedFile::~CheckedFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

CheckedFile::CheckedFile(CheckedFile&& other) noexcept
    : failure_(other.failure_), message_(std::move(other.message_)), descriptor_(other.descriptor_),
      path_(std::move(other.path_)) {
    // The source must give up the descriptor, or both destructors would close the same number,
    // which by then might belong to another file.
    other.descriptor_ = -1;
}

std::string CheckedFile::PathForLibrary() const {
    const std::string own = "/proc/self/fd/" + std::to_string(descriptor_);
    if (descriptor_ >= 0 && ::access(own.c_str(), R_OK) == 0)
        return own;
    // Without a readable /proc entry the original path is the only name left, and it is looked up
    // afresh.
    return path_.string();
}

} // namespace quorvex::photo

// A Mapped one is populated at once: one call faults in every page of a picture instead of one
// fault a page while the decoder writes its rows. A Written one never maps the memory: pwrite
// fills the memfd's pages directly, which spares the helper populating and later unmapping a
// mapping of the whole picture.

#include "SharedPixels.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvex::photohelper {

TSharedPixels::TSharedPixels(std::size_t bytes, TWriting writing)
    : writing_(writing), size_(bytes) {
    fd_ = ::memfd_create("quorvex-photo", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd_ < 0 || bytes == 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0)
        return;
    void* at =
        writing == TWriting::Mapped
            ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, 0)
            : ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at != MAP_FAILED)
        reserved_ = static_cast<unsigned char*>(at);
}

TSharedPixels::~TSharedPixels() {
    Unview();
    Unmap();
    if (fd_ >= 0)
        ::close(fd_);
}

bool TSharedPixels::Write(std::size_t offset, const unsigned char* bytes, std::size_t size) {
    if (!Valid() || offset > size_ || size > size_ - offset)
        return false;
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false; // the system's memory is exhausted
        bytes += written;
        offset += std::size_t(written);
        size -= std::size_t(written);
    }
    return true;
}

const unsigned char* TSharedPixels::View() {
    if (!view_ && Valid()) {
        void* at = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
        view_ = at != MAP_FAILED ? static_cast<const unsigned char*>(at) : nullptr;
    }
    return view_;
}

void TSharedPixels::Unview() {
    if (view_)
        ::munmap(const_cast<unsigned char*>(view_), size_);
    view_ = nullptr;
}

int TSharedPixels::Seal() {
    Unview();
    Unmap();
    if (::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return -1;
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void TSharedPixels::Unmap() {
    if (reserved_)
        ::munmap(reserved_, size_);
    reserved_ = nullptr;
}

long PaddedBytesPerLine(long width, int bitsPerPixel) {
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16
    // bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

long FirstRowOfUniformEnd(const unsigned char* bits, long width, long height, long bytesPerLine,
                          int bytesPerPixel) {
    if (bytesPerPixel < 1 || height == 0 || width == 0)
        return -1;
    const unsigned char* sample = bits + (height - 1) * bytesPerLine;
    const auto uniform = [&](long y) {
        const unsigned char* row = bits + y * bytesPerLine;
        for (long x = 0; x < width; ++x)
            if (std::memcmp(row + x * bytesPerPixel, sample, std::size_t(bytesPerPixel)) != 0)
                return false;
        return true;
    };
    long y = height;
    while (y > 0 && uniform(y - 1))
        --y;
    // 0 means the whole picture has one colour.
    return y < height ? y : -1;
}

} // namespace quorvex::photohelper

// The mapping is populated at once: one call faults in every page of a picture instead of one
// fault a page while the decoder writes its rows.

#include "SharedPixels.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvex::photohelper {

// On failure data_ stays null, and a descriptor that was opened stays in fd_ for the destructor to
// close. Zero bytes count as failure, since mmap refuses an empty length.
TSharedPixels::TSharedPixels(std::size_t bytes) : size_(bytes) {
    fd_ = ::memfd_create("quorvex-photo", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd_ < 0 || bytes == 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0)
        return;
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, 0);
    if (at != MAP_FAILED)
        data_ = static_cast<unsigned char*>(at);
}

TSharedPixels::~TSharedPixels() {
    Unmap();
    if (fd_ >= 0)
        ::close(fd_);
}

int TSharedPixels::Seal() {
    // F_SEAL_WRITE fails while a writable shared mapping exists, so the helper's own has to go
    // first.
    Unmap();
    if (::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return -1;
    const int fd = fd_;
    // Ownership passes to the caller: without the reset the destructor would close the descriptor
    // handed out.
    fd_ = -1;
    return fd;
}

void TSharedPixels::Unmap() {
    if (data_)
        ::munmap(data_, size_);
    data_ = nullptr;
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

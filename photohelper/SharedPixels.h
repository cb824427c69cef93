#pragma once
// The shared memory a decoded picture is written into: a memfd the helper maps for writing,
// then seals against every change before the calculator maps it, so that the pixels it shows
// can neither change nor vanish under it.
//
// Data flow: a decoder asks for the bytes of its result -> writes its rows at Data() -> Seal()
// gives the descriptor to send (and closes the helper's mapping).

#include <cstddef>

namespace quorvex::photohelper {

class TSharedPixels {
  public:
    // Data() is null when the memory cannot be had (the address space limit).
    explicit TSharedPixels(std::size_t bytes);
    ~TSharedPixels();
    TSharedPixels(const TSharedPixels&) = delete;
    TSharedPixels& operator=(const TSharedPixels&) = delete;

    unsigned char* Data() const { return data_; }
    // The sealed descriptor, owned by the caller from now on; -1 when sealing failed.
    int Seal();

  private:
    void Unmap();
    int fd_ = -1;
    unsigned char* data_ = nullptr;
    std::size_t size_;
};

// The bytes of a row of `width` pixels of `bitsPerPixel`, padded to 32 bits as the window's
// image library wants its rows.
long PaddedBytesPerLine(long width, int bitsPerPixel);

// The first row of the uniform block that ends a picture whose file ended early (the decoders
// fill the missing rows with one value); -1 when its last row is not uniform.
long FirstRowOfUniformEnd(const unsigned char* bits, long width, long height, long bytesPerLine,
                          int bytesPerPixel);

} // namespace quorvex::photohelper

#pragma once
// The shared memory a decoded picture is written into: a memfd the helper fills, then seals
// against every change before the calculator maps it, so that the pixels it shows can neither
// change nor vanish under it.
//
// Data flow: a decoder asks for the bytes of its result -> writes its rows, either through a
// mapping at Data() (decoders that want the whole picture in memory) or with Write() at their
// offsets (the JPEG decoder, a few rows at a time) -> Seal() gives the descriptor to send (and
// drops the helper's mapping or reservation).

#include <cstddef>

namespace quorvex::photohelper {

class TSharedPixels {
  public:
    enum class TWriting {
        Mapped,  // Data() points at the memory, mapped for writing
        Written, // Write() copies rows in; the helper never maps the memory
    };
    // Not Valid() when the memory cannot be had (the address space limit).
    explicit TSharedPixels(std::size_t bytes, TWriting writing = TWriting::Mapped);
    ~TSharedPixels();
    TSharedPixels(const TSharedPixels&) = delete;
    TSharedPixels& operator=(const TSharedPixels&) = delete;

    bool Valid() const { return reserved_ != nullptr; }
    // The writable mapping of a Mapped one; null for a Written one.
    unsigned char* Data() const { return writing_ == TWriting::Mapped ? reserved_ : nullptr; }
    // Copies `size` bytes to `offset`; false when the memory cannot be had.
    bool Write(std::size_t offset, const unsigned char* bytes, std::size_t size);
    // The memory as written so far, for reading back once (a truncated picture's last rows);
    // unmapped with Unview.
    const unsigned char* View();
    void Unview();
    // The sealed descriptor, owned by the caller from now on; -1 when sealing failed.
    int Seal();

  private:
    void Unmap();
    int fd_ = -1;
    TWriting writing_;
    // The mapping of a Mapped one; for a Written one an inaccessible reservation of the same
    // size, so that the helper's address space limit counts the picture it writes as it counted
    // the mapping.
    unsigned char* reserved_ = nullptr;
    const unsigned char* view_ = nullptr;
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

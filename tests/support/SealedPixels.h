#pragma once
// A decoded picture as the calculator receives it: its memfd checked to be sealed against every
// change and to hold exactly its rows, then read.

#include "Picture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace quorvex::photohelper {

// The decoded picture's bytes, after checking that its memory is sealed against every change
// and holds exactly its rows; closes the descriptor.
inline std::vector<unsigned char> SealedPixels(const TDecoded& decoded) {
    constexpr int kEverySeal = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
    EXPECT_EQ(::fcntl(decoded.memfd, F_GET_SEALS), kEverySeal);
    struct stat status {};
    EXPECT_EQ(::fstat(decoded.memfd, &status), 0);
    const std::size_t bytes = std::size_t(decoded.image.bytesPerLine * decoded.image.height);
    EXPECT_EQ(std::size_t(status.st_size), bytes);
    std::vector<unsigned char> pixels(bytes);
    EXPECT_EQ(::pread(decoded.memfd, pixels.data(), bytes, 0), ssize_t(bytes));
    ::close(decoded.memfd);
    return pixels;
}

} // namespace quorvex::photohelper

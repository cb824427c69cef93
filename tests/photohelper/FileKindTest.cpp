// What a file is by its first bytes: videos and sound in the containers photos never use are
// refused, HEIF and AVIF photos and Canon's CR3 raw files (ISO media too) are not.

#include "FileKind.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvex::photohelper;

namespace {

// An ISO media file's start: the ftyp box with its brands, then the next box's header.
std::string IsoMedia(std::string major, std::string compatible) {
    const std::size_t size = 16 + compatible.size();
    std::string box = {0, 0, 0, static_cast<char>(size)};
    return box + "ftyp" + major + std::string(4, '\0') + compatible +
           std::string("\0\0\0\x10mdat", 8);
}

TEST(FileKind, ContainersAreToldByTheirOwnBytes) {
    const struct {
        const char* what;
        std::string head;
        TFileKind kind;
    } cases[] = {
        {"MP4", IsoMedia("isom", "isomiso2avc1mp41"), TFileKind::Video},
        {"QuickTime", IsoMedia("qt  ", "qt  "), TFileKind::Video},
        {"3GP", IsoMedia("3gp4", "3gp4isom"), TFileKind::Video},
        {"HEIC", IsoMedia("heic", "mif1heic"), TFileKind::HeifImage},
        {"HEIC by a compatible brand", IsoMedia("mif1", "mif1miaf"), TFileKind::HeifImage},
        {"AVIF", IsoMedia("avif", "avifmif1miaf"), TFileKind::HeifImage},
        {"CR3", IsoMedia("crx ", "crx isom"), TFileKind::Other},
        // A brand after the box's own end is another box's bytes, not a brand.
        {"brand beyond the box", IsoMedia("isom", "") + "heic", TFileKind::Video},
        {"AVI", std::string("RIFF\x10\0\0\0AVI LIST", 16), TFileKind::Video},
        {"WAVE", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), TFileKind::Sound},
        {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), TFileKind::Other},
        {"Matroska", std::string("\x1A\x45\xDF\xA3\x01\0\0\0", 8), TFileKind::Video},
        {"JPEG",
         std::string("\xFF\xD8\xFF\xE1\0\x10"
                     "Exif\0\0",
                     12),
         TFileKind::Other},
        {"empty", "", TFileKind::Other},
        {"ftyp cut short",
         std::string("\0\0\0\x18"
                     "ftyp",
                     8),
         TFileKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileKindOf(c.head), c.kind) << c.what;
}

} // namespace

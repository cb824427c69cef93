// What a file is by its first bytes: videos and sound in the containers photos never use are
// refused, HEIF and AVIF photos and Canon's CR3 raw files (ISO media too) are not; a picture's
// format is one of those read, or none.

#include "FileKind.h"
#include "PictureFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

namespace {

std::string Head(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    return head;
}

// Every fixture picture by its first bytes: those of tests/data/pictures/<format>/ are of that
// format, those of the formats not read (refused/, unknown/) of none.
TEST(PictureFormat, FixturesAreToldByTheirFirstBytes) {
    const struct {
        const char* folder;
        TPictureFormat format;
    } folders[] = {
        {"jpeg", TPictureFormat::Jpeg},       {"png", TPictureFormat::Png},
        {"webp", TPictureFormat::Webp},       {"tiff", TPictureFormat::Tiff},
        {"bmp", TPictureFormat::Bmp},         {"gif", TPictureFormat::Gif},
        {"heic", TPictureFormat::Heif},       {"avif", TPictureFormat::Heif},
        {"refused", TPictureFormat::Unknown}, {"unknown", TPictureFormat::Unknown},
    };
    for (const auto& folder : folders) {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(QUORVEX_TEST_PICTURES) / folder.folder)) {
            ++files;
            EXPECT_EQ(PictureFormatOf(Head(entry.path())), folder.format) << entry.path();
        }
        EXPECT_GT(files, 0) << folder.folder;
    }
}

// Signatures that are nearly those of a format read, and containers that share one's start.
TEST(PictureFormat, NearSignaturesAreNoFormat) {
    const struct {
        const char* what;
        std::string head;
        TPictureFormat format;
    } cases[] = {
        {"WAVE in RIFF", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), TPictureFormat::Unknown},
        {"WEBP without RIFF", std::string("RIFX\x10\0\0\0WEBPVP8 ", 16), TPictureFormat::Unknown},
        {"BigTIFF", std::string("II+\0\x08\0\0\0", 8), TPictureFormat::Unknown},
        {"GIF of no version", "GIF8", TPictureFormat::Unknown},
        {"JPEG cut to its first two bytes", "\xFF\xD8", TPictureFormat::Unknown},
        {"MP4", IsoMedia("isom", "isomavc1"), TPictureFormat::Unknown},
        {"CR3", IsoMedia("crx ", "crx isom"), TPictureFormat::Unknown},
        {"HEIC", IsoMedia("heic", "mif1heic"), TPictureFormat::Heif},
        {"empty", "", TPictureFormat::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormatOf(c.head), c.format) << c.what;
}

} // namespace

// Hostile photo files: things that are not regular files, files that cannot be read, a file
// that corrupts the metadata library's heap when read as a video, and every cut of a photo.
// Each must end with a record or a clear message, quickly; the test's time limit catches a hang.

#include "ReadPhoto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex::photo {
namespace {

namespace fs = std::filesystem;

const fs::path kData = QUORVEX_TEST_DATA;

// The folder name holds the process id, so test processes running side by side do not share files.
// Tests within one process reuse the same name, which is why TearDown must remove it: a leftover
// pipe.jpg would make mkfifo fail.
class HostilePhoto : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("quorvex-hostile-photo-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// Gives an empty string when the file cannot be opened, so the tests check the size before they
// rely on the bytes.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Holds both entry points to the refusal: ReadPhotoFile must give this exact failure and message,
// and LargestPreview must give no preview for the same file.
void ExpectRefused(const fs::path& file, ReadFailure failure, const std::string& message) {
    const ReadResult result = ReadPhotoFile(file);
    EXPECT_EQ(result.failure, failure) << file;
    EXPECT_EQ(result.message, message) << file;
    EXPECT_FALSE(LargestPreview(file)) << file;
}

TEST_F(HostilePhoto, SpecialFilesAreRefusedWithoutBlocking) {
    const fs::path fifo = folder_ / "pipe.jpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectRefused(fifo, ReadFailure::NotARegularFile, "It is a pipe, not a photo.");

    // The link is judged by what it points to, so the message speaks of a pipe.
    const fs::path link = folder_ / "link-to-pipe.jpg";
    fs::create_symlink(fifo, link);
    ExpectRefused(link, ReadFailure::NotARegularFile, "It is a pipe, not a photo.");

    // The file comes into being through bind, and the descriptor stays open until the check is
    // done. The path has to fit sun_path, as snprintf cuts a longer one and the check would then
    // look for a file that bind did not create.
    const fs::path socketFile = folder_ / "socket.jpg";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketFile.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ExpectRefused(socketFile, ReadFailure::NotARegularFile, "It is a socket, not a photo.");
    ::close(s);

    // Reading /dev/zero has no end, so a reader that tried to load it whole would not return.
    ExpectRefused("/dev/zero", ReadFailure::NotARegularFile, "It is a device, not a photo.");
    ExpectRefused(folder_, ReadFailure::NotARegularFile, "It is a folder, not a photo.");
}

TEST_F(HostilePhoto, VanishedAndEmptyFiles) {
    const fs::path gone = folder_ / "gone.jpg";
    fs::copy_file(kData / "photos/canon-range.jpg", gone);
    fs::remove(gone);
    ExpectRefused(gone, ReadFailure::CannotOpen, "The file does not exist (any more).");

    const fs::path empty = folder_ / "empty.jpg";
    std::ofstream{empty};
    ExpectRefused(empty, ReadFailure::NotAnImage, "It is empty.");
}

TEST_F(HostilePhoto, UnreadableFile) {
    // Root passes the permission check, so the open would succeed and the expected failure could
    // not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may read any file";
    const fs::path locked = folder_ / "locked.jpg";
    fs::copy_file(kData / "photos/canon-range.jpg", locked);
    // TearDown can still delete the file, since that takes write permission on the folder and not
    // on the file.
    fs::permissions(locked, fs::perms::none);
    ExpectRefused(locked, ReadFailure::CannotOpen, "You are not allowed to read it.");
}

TEST_F(HostilePhoto, VideoThatCorruptsTheHeapIsRefusedBeforeReading) {
    const fs::path riff = kData / "hostile-photos/riff-heap-corruption.fuzzed";
    ExpectRefused(riff, ReadFailure::Video, "It is a video, not a photo.");
    const std::string bytes = Bytes(riff);
    // Pins the fixture: a missing file gives 0 bytes here and an exchanged one most likely another
    // size, before the memory reader is tried.
    ASSERT_EQ(bytes.size(), 406u);
    const ReadResult fromMemory =
        ReadPhotoBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(fromMemory.failure, ReadFailure::Video);
}

// Every cut of a photo with maker notes and a thumbnail, from a file and from memory.
TEST_F(HostilePhoto, EveryCutOfAPhotoEndsInARecordOrAMessage) {
    const std::string whole = Bytes(kData / "photos/canon-range.jpg");
    ASSERT_FALSE(whole.empty());
    const fs::path cut = folder_ / "cut.jpg";
    // Both ends count: size 0 is the empty file and the last round is the untouched photo.
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        const std::string part = whole.substr(0, size);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back.
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << part;
        const ReadResult fromFile = ReadPhotoFile(cut);
        const ReadResult fromMemory =
            ReadPhotoBytes(reinterpret_cast<const unsigned char*>(part.data()), part.size());
        EXPECT_EQ(fromFile.failure, fromMemory.failure) << size << " bytes";
        // Ties message and failure together in both directions: success has no message, and a
        // failure must have one.
        EXPECT_EQ(fromFile.failure == ReadFailure::None, fromFile.message.empty())
            << size << " bytes";
        (void)LargestPreview(cut);
    }
    // After the last round the file holds the whole photo, so this shows that the cuts came from a
    // readable one.
    EXPECT_EQ(ReadPhotoFile(cut).record.maker, "Canon");
}

} // namespace
} // namespace quorvex::photo

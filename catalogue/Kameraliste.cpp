// The camera catalogue: file -> the catalogue the window keeps; a selected row -> image width
// text and sensor width text in two fields.
//
// Everything stays bytes: a byte with a code from 0 to 32 is "blank-like" for trimming, and only
// the space itself separates the fields of a row. The file is opened without blocking and read
// only when it is a regular file, so a FIFO or a device named like the catalogue cannot stall
// start-up.

#include "Kameraliste.h"

#include "NumberText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvex {
namespace {

std::string OpenErrorText(const std::filesystem::path& file) {
    return "Datei " + file.string() +
           " kann nicht ge\xC3\xB6"
           "ffnet werden";
}

// Closes the descriptor on every way out of ReadKatalogBytes.
class TFileDescriptor {
  public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The whole file, read straight into the block the catalogue keeps.
std::string ReadKatalogBytes(const std::filesystem::path& file) {
    const TFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw CatalogueOpenError(OpenErrorText(file));

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw CatalogueOpenError(OpenErrorText(file));

    // The size is only a first guess: the file may grow or shrink while it is read.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw CatalogueOpenError(OpenErrorText(file));
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace

bool KatalogVorhanden(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

TKatalog LoadKameraListe(const std::filesystem::path& file) {
    return ParseKatalog(ReadKatalogBytes(file));
}

void LoadKameradaten(const TKatalog& katalog, int index, IField& E_Bildbreite_Pix,
                     IField& E_ChipBreite, IMessages& messages) {
    const bool selected = index >= 0 && (static_cast<std::size_t>(index) < katalog.RowCount() ||
                                         static_cast<std::size_t>(index) < katalog.ItemCount());
    const TCameraRowTexts texts = SplitCameraRow(
        selected ? katalog.ItemRow(static_cast<std::size_t>(index)) : std::string_view(),
        DecimalSeparator());
    if (!texts.complete)
        messages.ShowMessage("camera.txt: incorrect data");
    E_Bildbreite_Pix.SetText(texts.imageWidth);
    E_ChipBreite.SetText(texts.sensorWidth);
}

} // namespace quorvex

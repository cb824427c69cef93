// The camera catalogue: file bytes -> rows (one per line) -> list items (names up to the first
// empty row); a selected row -> image width text and sensor width text in two fields.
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

bool IsBlankLike(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && IsBlankLike(s[begin]))
        ++begin;
    std::size_t end = s.size();
    while (end > begin && IsBlankLike(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// The list text of a row: its trimmed text up to and including the first blank, or nothing
// when the row has no blank.
std::string ItemOf(std::string_view row) {
    const std::string_view trimmed = Trim(row);
    const std::size_t blank = trimmed.find(' ');
    if (blank == std::string_view::npos)
        return {};
    return std::string(trimmed.substr(0, blank + 1));
}

std::string OpenErrorText(const std::filesystem::path& file) {
    return "Datei " + file.string() +
           " kann nicht ge\xC3\xB6"
           "ffnet werden";
}

// Closes the descriptor on every way out of LoadKameraListe.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

bool KatalogVorhanden(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

TKameraListe ParseKameraListe(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);

    TKameraListe liste;
    // Every break ends at most one line, so this bounds the row count; the list is allocated
    // once, and pages beyond the rows actually stored are never touched.
    liste.Rows.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                std::count(bytes.begin(), bytes.end(), '\r')) +
                       1);
    const char* const end = bytes.data() + bytes.size();
    const char* lineStart = bytes.data();
    while (lineStart != end) {
        const char* lineEnd = lineStart;
        while (lineEnd != end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        liste.Rows.emplace_back(lineStart, lineEnd);
        if (lineEnd == end)
            break;
        lineStart = lineEnd + 1;
        // CR LF is one break; LF CR is two.
        if (*lineEnd == '\r' && lineStart != end && *lineStart == '\n')
            ++lineStart;
    }

    liste.Items.reserve(liste.Rows.size());
    for (const std::string& row : liste.Rows) {
        if (row.empty())
            break;
        liste.Items.push_back(ItemOf(row));
    }
    return liste;
}

TKameraListe LoadKameraListe(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw CatalogueOpenError(OpenErrorText(file));

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw CatalogueOpenError(OpenErrorText(file));

    std::string bytes;
    if (info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw CatalogueOpenError(OpenErrorText(file));
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return ParseKameraListe(bytes);
}

void LoadKameradaten(const std::vector<std::string>& rows, int index, IField& E_Bildbreite_Pix,
                     IField& E_ChipBreite, IMessages& messages) {
    const bool selected = index >= 0 && static_cast<std::size_t>(index) < rows.size();
    std::string_view s = Trim(selected ? std::string_view(rows[static_cast<std::size_t>(index)])
                                       : std::string_view());

    // Drop the name.
    std::size_t blank = s.find(' ');
    if (blank != std::string_view::npos)
        s = Trim(s.substr(blank));

    blank = s.find(' ');
    if (blank == std::string_view::npos)
        messages.ShowMessage("camera.txt: incorrect data");

    E_Bildbreite_Pix.SetText(
        std::string(blank == std::string_view::npos ? std::string_view() : s.substr(0, blank)));
    if (blank != std::string_view::npos)
        s = Trim(s.substr(blank));

    std::string sensorWidth(s);
    const std::string& decimal = DecimalSeparator();
    if (decimal != ",") {
        std::string replaced;
        replaced.reserve(sensorWidth.size());
        for (char c : sensorWidth) {
            if (c == ',')
                replaced += decimal;
            else
                replaced += c;
        }
        sensorWidth = std::move(replaced);
    }
    E_ChipBreite.SetText(sensorWidth);
}

} // namespace quorvex

// A stand-in for the photo helper that does what the photo tells it: the tests give the
// calculator this program as its helper and a "photo" whose text is a script, one instruction a
// line. It speaks the helper's own messages (HelperProtocol.h), so that the calculator's side
// is tested against replies that are late, missing, malformed or hostile on demand, never by
// racing the real helper's speed.
//
// Data flow: the calculator starts it with the socket as standard input, as it starts the real
// helper -> each Open request's descriptor is read as the script -> its instructions run in
// order, replying under the request's number -> the next request. The socket's end ends it.
//
// Instructions (numbers in decimal; `#` starts a comment line):
//   record WIDTH HEIGHT      Read: a photo without metadata whose picture has that size
//   refuse FAILURE TEXT...   Read refusing the file: photo::ReadFailure's number and the message
//   image WIDTH HEIGHT [SCALE]  Image: grey pixels in sealed shared memory (scale 1: full size)
//   unsealed WIDTH HEIGHT    Image whose shared memory is left writable
//   photo-pixels WIDTH HEIGHT  Image whose pixels are said to be the photo's own file
//   image-failed TEXT...     ImageFailed with that message
//   size-contradicted TEXT...  ImageFailed with that message, contradicting the record's size
//   crop FACTOR|none         CropFactor
//   done                     Done
//   request DELTA            later replies carry the request's number plus DELTA
//   malformed                a reply cut short, which does not parse
//   descriptors N            a CropFactor reply with N descriptors beside it
//   repeat N INSTRUCTION...  the instruction N times
//   hang                     never replies again, nor ends by itself, as a decoder in a loop
//   memory                   allocates until the address space limit refuses, then ends as the
//                            helper does when out of memory
//   abort                    crashes (SIGABRT)
//   kill                     is killed (SIGKILL)
//   exit CODE                ends with that exit code
//   report                   ImageFailed whose text tells how it was started: its environment's
//                            names, its descriptors beyond the standard three and the photo's,
//                            whether it leads its own session, the parent-death signal it was
//                            given, and where its output and errors go
// An instruction it does not know ends it with kUnknownInstruction, so a mistyped script fails
// its test instead of passing unnoticed.

#include "HelperProtocol.h"
#include "SharedPixels.h"

#include <QImage>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace quorvex::photohelper;

namespace {

constexpr int kSocket = STDIN_FILENO;
// Exit codes of the script itself, beside the helper's own.
constexpr int kUnknownInstruction = 90;
constexpr int kNoMemoryLimit = 91;
// The script's own size: scripts are a few lines.
constexpr std::size_t kMostScriptBytes = 64 * 1024;

[[noreturn]] void Refuse(const std::string& line, const char* why) {
    std::fprintf(stderr, "scripted photo helper: \"%s\": %s\n", line.c_str(), why);
    std::_Exit(kUnknownInstruction);
}

long Number(const std::vector<std::string>& words, std::size_t at, const std::string& line) {
    long value = 0;
    if (at >= words.size())
        Refuse(line, "a number is missing");
    const std::string& word = words[at];
    if (std::from_chars(word.data(), word.data() + word.size(), value).ptr !=
        word.data() + word.size())
        Refuse(line, "not a number");
    return value;
}

std::string Rest(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

std::string ReadAll(int descriptor) {
    std::string text(kMostScriptBytes, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::pread(descriptor, text.data() + got, text.size() - got, off_t(got));
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    text.resize(got);
    return text;
}

// A message's bytes with `count` descriptors beside it (the protocol's own Send takes one).
void SendWithDescriptors(const TMessage& message, int count) {
    const std::string bytes = Encode(message);
    std::vector<int> descriptors;
    for (int i = 0; i < count; ++i)
        descriptors.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    iovec data{const_cast<char*>(bytes.data()), bytes.size()};
    std::vector<char> control(CMSG_SPACE(sizeof(int) * descriptors.size()));
    msghdr header{};
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    if (count > 0) {
        header.msg_control = control.data();
        header.msg_controllen = control.size();
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
        std::memcpy(CMSG_DATA(rights), descriptors.data(), sizeof(int) * descriptors.size());
    }
    ::sendmsg(kSocket, &header, MSG_NOSIGNAL);
    for (const int descriptor : descriptors)
        ::close(descriptor);
}

// The parent-death signal the calculator set, read before this program sets its own.
int givenDeathSignal = 0;

std::string LinkTarget(int descriptor) {
    char target[256];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

std::string StartReport(int photo) {
    std::string report = "environment:";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        report += " " + variable.substr(0, variable.find('='));
    }
    report += "; descriptors:";
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) {
            const int descriptor = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && descriptor > STDERR_FILENO && descriptor != photo &&
                descriptor != ::dirfd(folder))
                report += " " + std::to_string(descriptor);
        }
        ::closedir(folder);
    }
    report += "; session leader: " + std::string(::getsid(0) == ::getpid() ? "yes" : "no");
    report += "; parent-death signal: " + std::to_string(givenDeathSignal);
    report += "; output: " + LinkTarget(STDOUT_FILENO);
    report += "; errors: " + LinkTarget(STDERR_FILENO).substr(0, 5);
    return report;
}

[[noreturn]] void Hang() {
    for (;;)
        ::pause();
}

[[noreturn]] void ExhaustMemory() {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // Without a limit this would take the machine's memory instead of failing.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (rlim_t(8) << 30)) {
        std::fprintf(stderr, "scripted photo helper: no address space limit to reach\n");
        std::_Exit(kNoMemoryLimit);
    }
    // Address space, not memory: the limit counts what is reserved, touched or not. Never freed,
    // as the process ends here.
    try {
        for (;;)
            static_cast<volatile char*>(::operator new(std::size_t(16) << 20))[0] = 1;
    } catch (const std::bad_alloc&) {
        std::_Exit(kExitMemory);
    }
}

class TScript {
  public:
    TScript(std::uint32_t request, int photo) : request_(request), photo_(photo) {}

    void Run(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream split(line);
            std::vector<std::string> words;
            for (std::string word; split >> word;)
                words.push_back(word);
            if (!words.empty() && words[0][0] != '#')
                Do(words, 0, line);
        }
    }

  private:
    TMessage Reply(TPayload payload) const { return TMessage{request_, std::move(payload)}; }

    // Where an Image's pixels are: sealed shared memory, shared memory left writable, or the
    // photo's own file.
    enum class TPixels { Sealed, Unsealed, Photo };

    void SendImage(long width, long height, double scale, TPixels source, const std::string& line) {
        if (width <= 0 || height <= 0)
            Refuse(line, "the picture needs a size");
        TImageReply image;
        image.width = width;
        image.height = height;
        image.bytesPerLine = PaddedBytesPerLine(width, 8);
        image.format = QImage::Format_Grayscale8;
        image.scale = scale;
        const std::size_t bytes = std::size_t(image.bytesPerLine) * std::size_t(height);
        TSharedPixels pixels(bytes);
        if (pixels.Data() == nullptr)
            std::_Exit(kExitMemory);
        for (long row = 0; row < height; ++row)
            std::memset(pixels.Data() + row * image.bytesPerLine, int(row * 255 / height),
                        std::size_t(image.bytesPerLine));
        const int descriptor = source == TPixels::Photo    ? ::dup(photo_)
                               : source == TPixels::Sealed ? pixels.Seal()
                                                           : UnsealedCopy(pixels.Data(), bytes);
        Send(kSocket, Reply(image), descriptor);
        if (descriptor >= 0)
            ::close(descriptor);
    }

    // The pixels in shared memory that its writer may still change.
    static int UnsealedCopy(const unsigned char* data, std::size_t bytes) {
        const int descriptor = ::memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (descriptor >= 0 && ::write(descriptor, data, bytes) != ssize_t(bytes)) {
            ::close(descriptor);
            return -1;
        }
        return descriptor;
    }

    void Do(const std::vector<std::string>& words, std::size_t at, const std::string& line) {
        const std::string& name = words[at];
        const auto number = [&](std::size_t i) { return Number(words, at + i, line); };
        if (name == "record") {
            TReadReply read;
            read.record.mimeType = "image/jpeg";
            read.record.pixelWidth = read.uprightWidth = read.storedWidth = number(1);
            read.record.pixelHeight = read.uprightHeight = read.storedHeight = number(2);
            Send(kSocket, Reply(read));
        } else if (name == "refuse") {
            TReadReply read;
            read.failure = int(number(1));
            read.message = Rest(words, at + 2);
            Send(kSocket, Reply(read));
        } else if (name == "image" || name == "unsealed" || name == "photo-pixels") {
            double scale = 1;
            if (at + 3 < words.size())
                scale = std::strtod(words[at + 3].c_str(), nullptr);
            SendImage(number(1), number(2), scale,
                      name == "image"      ? TPixels::Sealed
                      : name == "unsealed" ? TPixels::Unsealed
                                           : TPixels::Photo,
                      line);
        } else if (name == "image-failed" || name == "size-contradicted") {
            Send(kSocket,
                 Reply(TImageFailedReply{Rest(words, at + 1), name == "image-failed"
                                                                  ? TContradicted::Nothing
                                                                  : TContradicted::PixelSize}));
        } else if (name == "crop") {
            TCropReply crop;
            if (at + 1 < words.size() && words[at + 1] != "none")
                crop.factor = std::strtod(words[at + 1].c_str(), nullptr);
            Send(kSocket, Reply(crop));
        } else if (name == "done") {
            Send(kSocket, Reply(TDoneReply{}));
        } else if (name == "request") {
            request_ += std::uint32_t(number(1));
        } else if (name == "malformed") {
            const std::string bytes = Encode(Reply(TCropReply{}));
            ::send(kSocket, bytes.data(), bytes.size() - 1, MSG_NOSIGNAL);
        } else if (name == "descriptors") {
            SendWithDescriptors(Reply(TCropReply{}), int(number(1)));
        } else if (name == "repeat") {
            const long times = number(1);
            if (at + 2 >= words.size())
                Refuse(line, "nothing to repeat");
            for (long i = 0; i < times; ++i)
                Do(words, at + 2, line);
        } else if (name == "hang") {
            Hang();
        } else if (name == "memory") {
            ExhaustMemory();
        } else if (name == "abort") {
            std::abort();
        } else if (name == "kill") {
            ::raise(SIGKILL);
        } else if (name == "exit") {
            std::_Exit(int(number(1)));
        } else if (name == "report") {
            Send(kSocket, Reply(TImageFailedReply{StartReport(photo_)}));
        } else {
            Refuse(line, "no such instruction");
        }
    }

    std::uint32_t request_;
    int photo_;
};

} // namespace

int main() {
    ::prctl(PR_GET_PDEATHSIG, &givenDeathSignal);
    // A script that hangs never outlives the test that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)
        return EXIT_FAILURE;
    TReceiver receiver;
    for (;;) {
        std::optional<TReceived> received = receiver.Receive(kSocket);
        if (!received)
            return EXIT_SUCCESS;
        TMessage request;
        try {
            request = Decode(received->bytes);
        } catch (const ProtocolError&) {
            return kExitProtocol;
        }
        if (request.Kind() != TKind::Open || received->descriptor < 0)
            return kExitProtocol;
        const std::string script = ReadAll(received->descriptor);
        TScript(request.request, received->descriptor).Run(script);
        ::close(received->descriptor);
    }
}

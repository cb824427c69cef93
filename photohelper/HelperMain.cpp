// The photo helper: a process of its own that reads photos for the calculator, so that a photo
// that crashes, hangs or floods a parser ends only this process.
//
// Data flow: the calculator starts it with one end of a socket pair as its standard input and
// its limits already set (address space); it confines itself (Confinement.h) before any photo. For
// each Open request with a photo's checked descriptor: the CPU time limit for one photo -> the
// file's kind by its own bytes (videos refused before any parser) -> the metadata through the
// reader (ReadPhoto.h) on the descriptor's /proc name -> the picture to show (the file, or a raw
// file's largest preview) and its header -> Read -> a reduced and a full decode into shared memory
// (Image), the lens database's crop factor between them. A new request waiting ends the current
// one's work early. The socket's end ends the helper.

#include "Confinement.h"
#include "FileKind.h"
#include "HelperProtocol.h"
#include "PictureDecode.h"
#include "ReadPhoto.h"

#include <QCoreApplication>
#include <QImageReader>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <new>

using namespace quorvex;
using namespace quorvex::photohelper;

namespace {

constexpr int kSocket = STDIN_FILENO;
// Exit codes the calculator tells apart.
constexpr int kExitProtocol = 2;
constexpr int kExitMemory = 3;
constexpr int kExitTooLong = 4;
// CPU seconds one photo may take, counted from the start of its request.
constexpr rlim_t kCpuSecondsPerPhoto = 20;

// The soft limit only: a hard limit, once lowered, could not be raised for the next photo.
// SIGXCPU at the soft limit; the calculator's wall-clock timeout ends a helper that ignores it.
void LimitCpuForOnePhoto() {
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const rlim_t spent = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1;
    rlimit limit{};
    ::getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = std::min(spent + kCpuSecondsPerPhoto, limit.rlim_max);
    ::setrlimit(RLIMIT_CPU, &limit);
}

// The CPU limit's warning signal: the photo took too long, which the exit code tells.
void CpuTimeUsedUp(int) {
    ::_exit(kExitTooLong);
}

bool NewRequestWaiting() {
    pollfd socket{kSocket, POLLIN, 0};
    return ::poll(&socket, 1, 0) > 0;
}

std::string ProcName(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

std::string_view Head(int descriptor, std::string& buffer) {
    buffer.resize(64);
    const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), 0);
    buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return buffer;
}

bool IsPlainImage(const std::string& mimeType) {
    return mimeType == "image/jpeg" || mimeType == "image/png" || mimeType == "image/webp";
}

double Area(QSize size) {
    return double(size.width()) * size.height();
}

QSize Upright(const THeader& header) {
    return (header.transformation & 4) ? header.stored.transposed() : header.stored;
}

class TRequest {
  public:
    TRequest(std::uint32_t id, int descriptor) : id_(id), descriptor_(descriptor) {}
    ~TRequest() { ::close(descriptor_); }
    TRequest(const TRequest&) = delete;
    TRequest& operator=(const TRequest&) = delete;

    void Serve() {
        TMessage read = Reply(TKind::Read);
        std::string head;
        const TFileKind kind = FileKindOf(Head(descriptor_, head));
        if (kind == TFileKind::Video || kind == TFileKind::Sound) {
            read.read.failure = static_cast<int>(photo::ReadFailure::Video);
            read.read.message = "It is a video, not a photo.";
            Send(kSocket, read);
            return;
        }
        const photo::ReadResult result = photo::ReadPhotoFile(ProcName(descriptor_));
        read.read.failure = static_cast<int>(result.failure);
        read.read.message = result.message;
        read.read.record = result.record;
        if (result.failure != photo::ReadFailure::None) {
            Send(kSocket, read);
            return;
        }
        record_ = result.record;

        TSource source;
        source.descriptor = descriptor_;
        source.heif = kind == TFileKind::HeifImage;
        QString why;
        std::optional<THeader> header = ReadHeader(source, why);
        if (!IsPlainImage(result.record.mimeType) && !source.heif)
            ChooseLargestPreview(source, header, read.read);
        if (header) {
            const QSize upright = Upright(*header);
            read.read.uprightWidth = upright.width();
            read.read.uprightHeight = upright.height();
            read.read.storedWidth = header->stored.width();
            read.read.storedHeight = header->stored.height();
            read.read.transformation = header->transformation;
            read.read.reducedTo = ReductionWithinBound(*header);
        }
        Send(kSocket, read);

        if (!header)
            return Fail(why);
        if (read.read.reducedTo == 0)
            return Fail(TooLargeMessage(*header));
        if (read.read.reducedTo > 1) {
            // Over the bound: shown reduced, and that is all.
            if (Decoded(source, *header, read.read.reducedTo)) {
                SendCropFactor(record_);
                Send(kSocket, Reply(TKind::Done));
            }
            return;
        }
        const int reduction = FirstReduction(*header);
        if (reduction > 1 && !Decoded(source, *header, reduction))
            return;
        if (NewRequestWaiting())
            return;
        SendCropFactor(record_);
        if (NewRequestWaiting())
            return;
        if (Decoded(source, *header, 1))
            Send(kSocket, Reply(TKind::Done));
    }

  private:
    TMessage Reply(TKind kind) const {
        TMessage message;
        message.kind = kind;
        message.request = id_;
        return message;
    }

    void Fail(const QString& why) {
        TMessage failed = Reply(TKind::ImageFailed);
        failed.text = why.toStdString();
        Send(kSocket, failed);
        SendCropFactor(record_);
        Send(kSocket, Reply(TKind::Done));
    }

    // Raw files and TIFFs whose first page is a thumbnail: the largest embedded preview, when
    // it has more pixels than what the decoder finds in the file itself.
    void ChooseLargestPreview(TSource& source, std::optional<THeader>& header, TReadReply& read) {
        const std::optional<photo::Preview> preview = photo::LargestPreview(ProcName(descriptor_));
        if (!preview)
            return;
        TSource embedded;
        embedded.encoded =
            QByteArray(preview->bytes.data(), static_cast<qsizetype>(preview->bytes.size()));
        QString ignored;
        const std::optional<THeader> previewHeader = ReadHeader(embedded, ignored);
        if (previewHeader && (!header || Area(previewHeader->stored) > Area(header->stored))) {
            source = embedded;
            header = previewHeader;
            read.fromPreview = true;
        }
    }

    void SendCropFactor(const photo::PhotoRecord& record) {
        if (cropSent_)
            return;
        cropSent_ = true;
        TMessage crop = Reply(TKind::CropFactor);
        if (record.hasMetadata && !record.maker.empty())
            crop.crop.factor = photo::LensDatabaseCropFactor(record.maker, record.model);
        Send(kSocket, crop);
    }

    bool Decoded(const TSource& source, const THeader& header, int reduction) {
        QString why;
        std::optional<TDecoded> decoded = Decode(source, header, reduction, why);
        if (!decoded) {
            Fail(why);
            return false;
        }
        TMessage image = Reply(TKind::Image);
        image.image = decoded->image;
        Send(kSocket, image, decoded->memfd);
        ::close(decoded->memfd);
        return true;
    }

    std::uint32_t id_;
    int descriptor_;
    bool cropSent_ = false;
    photo::PhotoRecord record_;
};

} // namespace

int main(int argc, char** argv) {
    // The image plugins are found through the application's library paths.
    QCoreApplication application(argc, argv);
    // Qt's own limit a little above ours, so that ours is the one that speaks.
    QImageReader::setAllocationLimit(int(kMaxDecodedBytes >> 20) + 16);
    std::signal(SIGXCPU, &CpuTimeUsedUp);
    ConfineHelper();
    for (;;) {
        std::optional<TReceived> received = Receive(kSocket);
        if (!received)
            return EXIT_SUCCESS; // the calculator is gone or closed the socket
        try {
            const TMessage request = Decode(received->bytes);
            if (request.kind != TKind::Open || received->descriptor < 0)
                return kExitProtocol;
            LimitCpuForOnePhoto();
            TRequest(request.request, received->descriptor).Serve();
        } catch (const std::bad_alloc&) {
            return kExitMemory;
        } catch (const TProtocolError&) {
            return kExitProtocol;
        }
    }
}

// The photo helper: a process of its own that reads photos for the calculator, so that a photo
// that crashes, hangs or floods a parser ends only this process.
//
// Data flow: the calculator starts it with one end of a socket pair as its standard input, its
// limits already set (address space) and the bound on a decoded picture as its argument; it
// confines itself (a root of its own, PrivateRoot.h; Landlock, ReadingLimit.h; the filter,
// Confinement.h) before any photo, then loads the lens database in a thread of
// its own. For each Open request with a photo's checked descriptor: the CPU time limit for one
// photo -> the file's kind by its own bytes (videos refused before any parser) -> the metadata
// through the reader (ReadPhoto.h) on the descriptor's mapping -> the picture to show (the
// file, or a raw file's largest preview) and its header, from the JPEG decoder or the image
// plugin module -> Read -> the decoded pictures in shared memory (Image): a JPEG's file read
// into memory once, its full resolution decoded in a second thread beside the reduced first
// view (a progressive one decoded once, its first view from its first scans) -> the lens
// database's crop factor as soon as it is loaded, after Read or after the first view. Only the
// main thread sends, so the replies keep their order: Read, the first view, the full
// resolution last, Done. A new request waiting ends the current one's work early. The socket's
// end ends the helper.
//
// Threads are made after the confinement, so that its filter holds for them too (a filter binds
// the thread that loads it and the threads it makes later); they need clone with CLONE_THREAD,
// futex, madvise and pwrite64 (the rows written into the shared memory). The kernel makes a
// user namespace, which the root of its own needs, only for a process of a single thread.

#include "Confinement.h"
#include "DecodeBound.h"
#include "DecoderModule.h"
#include "FileKind.h"
#include "HeifLayout.h"
#include "HelperProtocol.h"
#include "JpegDecode.h"
#include "PrivateRoot.h"
#include "ReadPhoto.h"
#include "ReadingLimit.h"

#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>
#include <new>
#include <thread>

using namespace quorvex;
using namespace quorvex::photohelper;

namespace {

constexpr int kSocket = STDIN_FILENO;
// CPU seconds one photo may take, counted from the start of its request.
constexpr rlim_t kCpuSecondsPerPhoto = 20;
// A JPEG file up to this size is read into memory for its decoders; a larger one (no camera
// writes one) is read through its descriptor.
constexpr off_t kMaxFileInMemory = off_t(256) << 20;
// The stack of each thread the helper makes: the decoders and the lens database need little.
constexpr std::size_t kThreadStackBytes = std::size_t(2) << 20;

// The helper's threads within its address space limit: small stacks, and one malloc arena for
// them all, since each further arena would reserve 64 MB of the address space. Every block of a
// megabyte or more is a mapping of its own, returned to the system when freed: a fixed threshold
// keeps malloc from raising it after the first large block is freed, which would leave the next
// picture's planes (libheif's) in the heap, kept after the picture is sent.
void SetUpThreads() {
    ::mallopt(M_ARENA_MAX, 1);
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return;
    ::pthread_attr_setstacksize(&attributes, kThreadStackBytes);
    ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

// The whole file in `bytes` with one pread where it is a size to hold in memory.
bool ReadWhole(int descriptor, std::string& bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size <= 0 ||
        status.st_size > kMaxFileInMemory)
        return false;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read =
            ::pread(descriptor, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += std::size_t(read);
    }
    bytes.resize(got);
    return got > 0;
}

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

// The photo's bytes as the metadata reader reads them: the descriptor mapped, never its name
// opened again (the helper may not read the folder the photo lies in).
class TPhotoBytes {
  public:
    explicit TPhotoBytes(int descriptor) {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || status.st_size <= 0)
            return;
        void* at =
            ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (at == MAP_FAILED)
            throw std::bad_alloc(); // past the address space limit: the memory message
        data_ = static_cast<const unsigned char*>(at);
        size_ = std::size_t(status.st_size);
    }
    ~TPhotoBytes() {
        if (data_ != nullptr)
            ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    TPhotoBytes(const TPhotoBytes&) = delete;
    TPhotoBytes& operator=(const TPhotoBytes&) = delete;

    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

std::string_view Head(int descriptor, std::string& buffer) {
    buffer.resize(64);
    const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), 0);
    buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return buffer;
}

bool IsPlainImage(const std::string& mimeType) {
    return mimeType == "image/jpeg" || mimeType == "image/png" || mimeType == "image/webp";
}

double Area(const THeader& header) {
    return double(header.width) * double(header.height);
}

// The decoders of one helper: libjpeg-turbo's for JPEG photos, the image plugin module for the
// rest, loaded when first needed.
class TDecoders {
  public:
    TDecoders(std::string folder, double bound)
        : bound_(bound), jpeg_(bound), module_(std::move(folder), bound) {}

    double Bound() const { return bound_; }
    // The JPEG decoder when it is `decoder`, else nullptr. It leaves the orientation to the
    // metadata, and decodes beside itself in other threads.
    TJpegDecoder* Jpeg(const IPictureDecoder* decoder) {
        return decoder == &jpeg_ ? &jpeg_ : nullptr;
    }

    // The header of `source`, whose format its first bytes `head` give, and the decoder that
    // gave it; nullptr with `why` when none reads it. A format not read reaches no decoder.
    // `preview`: an embedded preview, read with its own orientation by the image plugins.
    std::optional<THeader> ReadHeader(TSource& source, std::string_view head, bool preview,
                                      IPictureDecoder*& decoder, std::string& why) {
        source.format = PictureFormatOf(head);
        decoder = nullptr;
        if (source.format == TPictureFormat::Unknown) {
            why = kUnreadFormat;
            return std::nullopt;
        }
        if (!preview && source.format == TPictureFormat::Jpeg) {
            std::optional<THeader> header = jpeg_.ReadHeader(source, why);
            if (header || !why.empty()) {
                decoder = &jpeg_;
                return header;
            }
        }
        decoder = module_.Decoder(why);
        if (decoder == nullptr)
            return std::nullopt;
        return decoder->ReadHeader(source, why);
    }

    // Loads the module's libraries, from any thread (DecoderModule.h).
    void LoadModule() { module_.Load(); }

  private:
    double bound_;
    TJpegDecoder jpeg_;
    TDecoderModule module_;
};

class TRequest {
  public:
    TRequest(std::uint32_t id, int descriptor, TDecoders& decoders)
        : id_(id), descriptor_(descriptor), bytes_(descriptor), decoders_(decoders) {}
    ~TRequest() { ::close(descriptor_); }
    TRequest(const TRequest&) = delete;
    TRequest& operator=(const TRequest&) = delete;

    void Serve() {
        TReadReply read;
        std::string head;
        const TFileKind kind = FileKindOf(Head(descriptor_, head));
        if (kind == TFileKind::Video || kind == TFileKind::Sound) {
            read.failure = static_cast<int>(photo::ReadFailure::Video);
            read.message = "It is a video, not a photo.";
            Reply(read);
            return;
        }
        if (kind == TFileKind::HeifImage)
            if (const std::optional<std::string> refusal =
                    HeifLayoutRefusal(HeifLayoutOf(bytes_.Data(), bytes_.Size()))) {
                read.failure = static_cast<int>(photo::ReadFailure::Corrupt);
                read.message = *refusal;
                Reply(read);
                return;
            }
        // A HEIF picture needs the decoder module: loaded while the metadata is read.
        std::future<void> module;
        if (kind == TFileKind::HeifImage)
            module = std::async(std::launch::async, [this] { decoders_.LoadModule(); });
        const photo::ReadResult result = photo::ReadPhotoBytes(bytes_.Data(), bytes_.Size());
        if (module.valid())
            module.wait();
        read.failure = static_cast<int>(result.failure);
        read.message = result.message;
        read.record = result.record;
        if (result.failure != photo::ReadFailure::None) {
            Reply(read);
            return;
        }
        record_ = result.record;

        TSource source;
        source.descriptor = descriptor_;
        std::string why;
        std::optional<THeader> header = decoders_.ReadHeader(source, head, false, decoder_, why);
        TJpegDecoder* const jpeg = decoders_.Jpeg(decoder_);
        if (header && jpeg)
            header->transformation = TransformationOfOrientation(record_.orientation);
        if (!IsPlainImage(result.record.mimeType) && !source.Heif())
            ChooseLargestPreview(source, header, read);
        if (header) {
            const bool turned = header->transformation & 4;
            read.uprightWidth = turned ? header->height : header->width;
            read.uprightHeight = turned ? header->width : header->height;
            read.storedWidth = header->width;
            read.storedHeight = header->height;
            read.transformation = header->transformation;
            read.reducedTo = ReductionWithinBound(*header, decoders_.Bound());
        }
        Reply(read);
        if (photo::LensDatabaseLoaded())
            SendCropFactor(record_);

        if (!header)
            return Fail(why);
        if (read.reducedTo == 0)
            return Fail(TooLargeMessage(*header, decoders_.Bound()));
        if (read.reducedTo > 1) {
            // Over the bound: shown reduced, and that is all.
            if (Decoded(source, *header, read.reducedTo)) {
                SendCropFactor(record_);
                Reply(TDoneReply{});
            }
            return;
        }
        const int reduction = FirstReduction(*header);
        if (reduction > 1 && jpeg) {
            if (source.descriptor >= 0 && ReadWhole(source.descriptor, source.encoded))
                source.descriptor = -1;
            if (header->progressive)
                return ServeProgressive(*jpeg, source, *header, reduction);
            // Side by side only without coefficients to keep: the bound counts them once, and
            // a sequential file of several scans is decoded one resolution after the other.
            if (header->fixedBytes == 0)
                return ServeSideBySide(*jpeg, source, *header, reduction);
        }
        if (reduction > 1 && !Decoded(source, *header, reduction))
            return;
        if (reduction == 1)
            if (const std::optional<TDecoded> view = decoder_->FirstView(source, *header))
                SendImage(*view);
        if (NewRequestWaiting())
            return;
        SendCropFactor(record_);
        if (NewRequestWaiting())
            return;
        if (Decoded(source, *header, 1))
            Reply(TDoneReply{});
    }

  private:
    bool Reply(TPayload payload, int descriptor = -1) const {
        return Send(kSocket, TMessage{id_, std::move(payload)}, descriptor);
    }

    void Fail(const std::string& why, TContradicted contradicted = TContradicted::Nothing) {
        Reply(TImageFailedReply{why, contradicted});
        SendCropFactor(record_);
        Reply(TDoneReply{});
    }

    // Raw files and TIFFs whose first page is a thumbnail: the largest embedded preview, when
    // it has more pixels than what the decoder finds in the file itself. Previews are read with
    // their own orientation, by the image plugins.
    void ChooseLargestPreview(TSource& source, std::optional<THeader>& header, TReadReply& read) {
        const std::optional<photo::Preview> preview =
            photo::LargestPreviewBytes(bytes_.Data(), bytes_.Size());
        if (!preview)
            return;
        TSource embedded;
        embedded.encoded = preview->bytes;
        std::string ignored;
        IPictureDecoder* plugins = nullptr;
        const std::optional<THeader> previewHeader =
            decoders_.ReadHeader(embedded, embedded.encoded, true, plugins, ignored);
        if (previewHeader && (!header || Area(*previewHeader) > Area(*header))) {
            source = embedded;
            header = previewHeader;
            decoder_ = plugins;
            read.fromPreview = true;
        }
    }

    void SendCropFactor(const photo::PhotoRecord& record) {
        if (cropSent_)
            return;
        cropSent_ = true;
        TCropReply crop;
        if (record.hasMetadata && !record.maker.empty())
            crop.factor = photo::LensDatabaseCropFactor(record.maker, record.model);
        if (record.hasMetadata && record.focalLength)
            crop.lens = photo::LensDatabaseLens(record.maker, record.model, record.lens,
                                                *record.focalLength);
        Reply(crop);
    }

    bool Decoded(const TSource& source, const THeader& header, int reduction) {
        std::string why;
        std::optional<TDecoded> decoded = decoder_->Decode(source, header, reduction, why);
        if (!decoded) {
            Fail(why);
            return false;
        }
        // The full picture must be the one the header gave (a HEIF's header and its coded data
        // can disagree): the calculator was told that size, and measures in it.
        if (reduction == 1 &&
            (decoded->image.width != header.width || decoded->image.height != header.height)) {
            ::close(decoded->memfd);
            Fail("This image cannot be shown: its data hold " +
                     std::to_string(decoded->image.width) + " × " +
                     std::to_string(decoded->image.height) + " pixels, not the " +
                     std::to_string(header.width) + " × " + std::to_string(header.height) +
                     " its header gives.",
                 TContradicted::PixelSize);
            return false;
        }
        SendImage(*decoded);
        return true;
    }

    void SendImage(const TDecoded& decoded) {
        Reply(decoded.image, decoded.memfd);
        ::close(decoded.memfd);
    }

    // A baseline JPEG: its full resolution decoded in a second thread from the start, while
    // this one decodes the reduced first view and sends it.
    void ServeSideBySide(TJpegDecoder& jpeg, const TSource& source, const THeader& header,
                         int reduction) {
        struct TFull {
            std::optional<TDecoded> decoded;
            std::string why;
        };
        std::atomic<bool> stop{false};
        std::future<TFull> full = std::async(std::launch::async, [&] {
            TFull result;
            result.decoded = jpeg.Decode(source, header, 1, result.why, stop);
            return result;
        });
        // Declared after the future, so ended before it waits: a reduced decode that fails or
        // throws stops the full one at once.
        const struct TStopOnLeaving {
            std::atomic<bool>& stop;
            ~TStopOnLeaving() { stop = true; }
        } stopOnLeaving{stop};
        const auto abandon = [&] {
            stop = true;
            TFull result = full.get();
            if (result.decoded)
                ::close(result.decoded->memfd);
        };
        if (!Decoded(source, header, reduction) || NewRequestWaiting())
            return abandon();
        SendCropFactor(record_);
        if (NewRequestWaiting())
            return abandon();
        TFull result = full.get();
        if (!result.decoded)
            return Fail(result.why);
        SendImage(*result.decoded);
        Reply(TDoneReply{});
    }

    // A progressive JPEG: decoded once at full size, its first view from its first scans.
    void ServeProgressive(TJpegDecoder& jpeg, const TSource& source, const THeader& header,
                          int reduction) {
        std::atomic<bool> stop{false};
        std::string why;
        const std::optional<TDecoded> decoded = jpeg.DecodeWithFirstView(
            source, header, reduction,
            [&](const TDecoded& view) {
                SendImage(view);
                SendCropFactor(record_);
                stop = NewRequestWaiting();
            },
            why, stop);
        if (stop)
            return;
        if (!decoded)
            return Fail(why);
        SendImage(*decoded);
        Reply(TDoneReply{});
    }

    std::uint32_t id_;
    int descriptor_;
    TPhotoBytes bytes_;
    TDecoders& decoders_;
    IPictureDecoder* decoder_ = nullptr;
    bool cropSent_ = false;
    photo::PhotoRecord record_;
};

// A line on the helper's standard error, which the calculator passes on as its own message.
void Note(std::string_view what) {
    const std::string line = "quorvex-photo-helper: " + std::string(what) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

// `--max-decoded-bytes N`: the bound on one decoded picture, set by the calculator.
double BoundFromArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--max-decoded-bytes") == 0) {
            std::int64_t bytes = 0;
            const char* end = argv[i + 1] + std::strlen(argv[i + 1]);
            if (std::from_chars(argv[i + 1], end, bytes).ptr == end && bytes > 0)
                return double(bytes);
        }
    return double(kDefaultMaxDecodedBytes);
}

} // namespace

int main(int argc, char** argv) {
    // No home: the helper reads nothing of the user's, and the lens database's library would
    // otherwise look the home folder up in the user database, which it may not read.
    ::setenv("HOME", "/nonexistent", 0);
    SetUpThreads();
    TDecoders decoders(OwnFolder(), BoundFromArguments(argc, argv));
    std::signal(SIGXCPU, &CpuTimeUsedUp);
    // Only the system's folders to be seen, and read, where the kernel can; the filter in any
    // case. The root first, while the helper has a single thread.
    const std::vector<std::string> readable = HelperReadableFolders(OwnFolder());
    const TPrivateRoot root = EnterPrivateRoot(readable);
    if (root != TPrivateRoot::InPlace)
        Note(root == TPrivateRoot::Unsupported
                 ? "this system gives the photo helper no namespace of its own: other files' "
                   "names, sizes and times stay visible to it"
                 : "the photo helper's own view of the files cannot be set up: other files' "
                   "names, sizes and times stay visible to it");
    const TReadingLimit reading = LimitReadingTo(readable);
    if (reading != TReadingLimit::InPlace)
        Note(reading == TReadingLimit::Unsupported
                 ? "this system has no Landlock: files outside the system's folders stay "
                   "readable to the photo helper"
                 : "Landlock cannot be set up: files outside the system's folders stay readable "
                   "to the photo helper");
    // Closed: a helper that cannot confine itself reads no photo.
    if (!ConfineHelper()) {
        static constexpr char kUnconfined[] =
            "quorvex-photo-helper: the system call filter cannot be loaded; no photo is read\n";
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, kUnconfined, sizeof kUnconfined - 1);
        return kExitUnconfined;
    }
    std::thread(&photo::LoadLensDatabase).detach();
    TReceiver receiver;
    for (;;) {
        std::optional<TReceived> received = receiver.Receive(kSocket);
        if (!received)
            return EXIT_SUCCESS; // the calculator is gone or closed the socket
        try {
            const TMessage request = Decode(received->bytes);
            if (request.Kind() != TKind::Open || received->descriptor < 0 ||
                received->extraDescriptors)
                return kExitProtocol;
            LimitCpuForOnePhoto();
            TRequest(request.request, received->descriptor, decoders).Serve();
        } catch (const std::bad_alloc&) {
            return kExitMemory;
        } catch (const ProtocolError&) {
            return kExitProtocol;
        }
    }
}

// One helper process at a time, its socket's end read through a notifier; replies of a request
// since replaced are dropped by their number. Pixels arrive as sealed memfds: mapped read-only
// after checking that they are sealed and large enough, and unmapped when the last QImage
// sharing them goes.

#include "PhotoHelper.h"

#include "CheckedFile.h"
#include "FileNameText.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvex {
namespace {

// What the helper's standard error may pass on to the calculator's, over its whole life: its
// notes and a sanitizer's report, never a flood.
constexpr qsizetype kMostForwardedBytes = 64 * 1024;
// The bytes a picture's row may have beyond its pixels: the helper pads rows to 32 bits.
constexpr qint64 kMostRowPadding = 3;
// Replies read each time the socket wakes the event loop.
constexpr int kMostRepliesPerWakeUp = 8;

// The helper's environment: the locale alone, so that it reads the photo's texts as the
// calculator does; nothing of the display, the session or any secret the environment carries.
QProcessEnvironment HelperEnvironment() {
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment helper;
    for (const QString& name : own.keys()) {
        const bool locale = name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
                            name.startsWith(QLatin1String("LC_"));
#if defined(__SANITIZE_ADDRESS__)
        const bool sanitizer = name.endsWith(QLatin1String("SAN_OPTIONS"));
#else
        const bool sanitizer = false;
#endif
        if (locale || sanitizer)
            helper.insert(name, own.value(name));
    }
    return helper;
}

// The helper's standard error as plain printable text, for the calculator's.
QByteArray PrintableText(const QByteArray& bytes) {
    QByteArray text;
    for (const char c : bytes)
        text += (c == '\n' || (c >= 0x20 && c < 0x7f)) ? c : '?';
    return text;
}
struct TMapping {
    void* at;
    std::size_t size;
};

// Pictures from this size on are unmapped in a thread of their own.
constexpr std::size_t kUnmappedBesideBytes = std::size_t(8) << 20;

// Unmapping the last mapping of a picture frees its pages, some 10 ms for 100 MB; a large picture
// replaced by the next photo's would hold up that photo's fill, so the window's thread leaves it
// to a short-lived thread (a plain one: it needs no event loop, nor its descriptors).
void Unmap(void* mapping) {
    auto* m = static_cast<TMapping*>(mapping);
    const auto unmap = [m] {
        ::munmap(m->at, m->size);
        delete m;
    };
    if (m->size >= kUnmappedBesideBytes)
        std::thread(unmap).detach();
    else
        unmap();
}

// The pixels of one Image reply, or a null image when the descriptor is not what it claims:
// shared memory sealed against shrinking and writing (anything else, a file above all, could
// change or vanish under the mapping), holding the rows the reply names and not many more.
QImage MapImage(const photohelper::TImageReply& reply, int descriptor, qint64 mostBytes) {
    const auto format = static_cast<QImage::Format>(reply.format);
    // Indexed pixels would need a colour table, which shared memory does not carry.
    if (reply.format <= QImage::Format_Invalid || reply.format >= QImage::NImageFormats ||
        format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
        format == QImage::Format_MonoLSB || reply.width > INT_MAX || reply.height > INT_MAX ||
        reply.bytesPerLine > INT_MAX)
        return {};
    const qint64 rowBytes =
        (qint64(reply.width) * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    if (reply.bytesPerLine < rowBytes || reply.bytesPerLine > rowBytes + kMostRowPadding)
        return {};
    const auto bytes = static_cast<std::size_t>(reply.bytesPerLine) * std::size_t(reply.height);
    constexpr int kSealed = F_SEAL_SHRINK | F_SEAL_WRITE;
    const int seals = ::fcntl(descriptor, F_GET_SEALS);
    struct stat status {};
    if (seals < 0 || (seals & kSealed) != kSealed || ::fstat(descriptor, &status) != 0 ||
        !S_ISREG(status.st_mode) || qint64(bytes) > mostBytes ||
        static_cast<std::size_t>(status.st_size) < bytes)
        return {};
    void* at = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, descriptor, 0);
    if (at == MAP_FAILED)
        return {};
    return QImage(static_cast<const uchar*>(at), int(reply.width), int(reply.height),
                  int(reply.bytesPerLine), format, &Unmap, new TMapping{at, bytes});
}

} // namespace

TPhotoHelper::TPhotoHelper(QString program, TPhotoHelperLimits limits, QObject* parent)
    : QObject(parent), program_(std::move(program)), limits_(limits), timeout_(new QTimer(this)),
      idle_(new QTimer(this)) {
    timeout_->setSingleShot(true);
    idle_->setSingleShot(true);
    connect(idle_, &QTimer::timeout, this, [this] {
        if (request_ == 0)
            Stop();
    });
    connect(timeout_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (process_)
            process_->kill();
    });
}

TPhotoHelper::~TPhotoHelper() {
    request_ = 0;
    Stop();
}

qint64 TPhotoHelper::ProcessId() const {
    return process_ ? process_->processId() : 0;
}

bool TPhotoHelper::EnsureStarted(QString& why) {
    if (process_)
        return true;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        why = tr("The photo helper cannot be started: %1").arg(qt_error_string(errno));
        return false;
    }
    socket_ = ends[0];
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    const int helperEnd = ends[1];
    const rlim_t addressSpace = static_cast<rlim_t>(limits_.addressSpace);
    const pid_t calculator = ::getpid();
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setArguments(
        {QStringLiteral("--max-decoded-bytes"), QString::number(limits_.decodedBytes)});
    process_->setProcessEnvironment(HelperEnvironment());
    process_->setInputChannelMode(QProcess::ForwardedInputChannel);
    process_->setStandardOutputFile(QProcess::nullDevice());
    // In the child, before the helper runs: a session of its own (no terminal to type into),
    // ended with the calculator, the socket as its standard input and no other descriptor of
    // the calculator's, and its limits.
    process_->setChildProcessModifier([helperEnd, addressSpace, calculator] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != calculator)
            ::_exit(127); // the calculator ended before the signal was set
        ::dup2(helperEnd, STDIN_FILENO);
        // Close-on-exec rather than closed: the process library's own pipe reports a failed
        // start up to the exec itself.
        ::close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer's shadow memory alone reserves terabytes of address space.
        const rlimit memory{addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
#else
        (void)addressSpace;
#endif
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
    QProcess* process = process_;
    connect(process, &QProcess::finished, this,
            [this, process](int code, QProcess::ExitStatus status) {
                if (process == process_)
                    Ended(code, status == QProcess::CrashExit);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == process_)
            Ended(-1, true);
    });
    connect(process, &QProcess::readyReadStandardError, this, [this, process] {
        const QByteArray notes = process->readAllStandardError();
        const qsizetype room = std::max<qsizetype>(kMostForwardedBytes - forwardedBytes_, 0);
        forwardedBytes_ += notes.size();
        if (room > 0)
            qWarning("%s", PrintableText(notes.left(room)).trimmed().constData());
    });
    forwardedBytes_ = 0;
    process_->start();
    ::close(helperEnd);
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TPhotoHelper::ReadReplies);
    return true;
}

void TPhotoHelper::Stop() {
    timeout_->stop();
    idle_->stop();
    // Later: Stop may run inside the notifier's own signal.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }
    notifier_ = nullptr;
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    requests_.clear();
    if (QProcess* process = std::exchange(process_, nullptr)) {
        process->disconnect(this);
        process->kill();
        // SIGKILL ends it at once; reaping it takes microseconds, and never more than this.
        process->waitForFinished(100);
        delete process;
    }
}

bool TPhotoHelper::Read(const QString& path, QString& why) {
    const photo::CheckedFile file = photo::CheckedFile::Open(FileNameBytes(path).toStdString());
    if (file.Failure() != photo::ReadFailure::None) {
        why = QString::fromStdString(file.Message());
        return false;
    }
    if (request_ != 0) {
        // The running decode is ended with its process: the only way to stop a decoder at once.
        request_ = 0;
        Stop();
    }
    const photohelper::TMessage open{++lastRequest_, photohelper::TOpenRequest{}};
    // A helper that ended while idle (killed from outside) is noticed here: a new one is started
    // once.
    bool sent = false;
    for (int attempt = 0; attempt < 2 && !sent; ++attempt) {
        const bool fresh = process_ == nullptr;
        if (!EnsureStarted(why))
            return false;
        sent = photohelper::Send(socket_, open, file.Descriptor());
        // One started here whose end is closed already has ended at its start (one that cannot
        // confine itself ends at once, on a busy machine before the request is sent): it is
        // kept, and how it ended, which it tells as it is reaped, is the photo's failure.
        if (!sent && fresh && (errno == EPIPE || errno == ECONNRESET))
            sent = true;
        if (!sent)
            Stop();
    }
    if (!sent) {
        why = tr("The photo helper cannot be reached.");
        return false;
    }
    request_ = open.request;
    requests_.emplace(open.request, photohelper::TReplyRules());
    idle_->stop();
    timedOut_ = false;
    timeout_->start(limits_.timeoutMs);
    return true;
}

void TPhotoHelper::Cancel() {
    request_ = 0;
    timeout_->stop();
    if (process_)
        idle_->start(limits_.idleMs);
}

void TPhotoHelper::Abandon() {
    request_ = 0;
    Stop();
}

void TPhotoHelper::ReadReplies() {
    // A few replies each time the event loop wakes this up, then back to it: a flood of replies
    // never starves the window (the notifier wakes it again while replies wait).
    for (int reply = 0; reply < kMostRepliesPerWakeUp && socket_ >= 0; ++reply) {
        std::optional<photohelper::TReceived> received = receiver_.Receive(socket_);
        if (!received) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // The helper's end closed, or it sent a message longer than any: it is ending, and
            // finished() tells how.
            if (errno == EMSGSIZE)
                return ProtocolError();
            notifier_->setEnabled(false);
            return;
        }
        const int descriptor = received->descriptor;
        try {
            if (received->extraDescriptors)
                throw photohelper::ProtocolError("the photo helper sent descriptors too many");
            Handle(photohelper::Decode(received->bytes), descriptor);
        } catch (const photohelper::ProtocolError& error) {
            qWarning("%s", error.what());
            ProtocolError();
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

void TPhotoHelper::ProtocolError() {
    if (request_ != 0)
        Fail(QStringLiteral("failed"));
    Stop();
}

void TPhotoHelper::Handle(const photohelper::TMessage& message, int descriptor) {
    // The helper serves its requests in order: a reply to one request closes every earlier one.
    const auto rules = requests_.find(message.request);
    if (rules == requests_.end())
        throw photohelper::ProtocolError("the photo helper replied to no request of its own");
    requests_.erase(requests_.begin(), rules);
    rules->second.Check(message, descriptor >= 0);
    if (rules->second.Finished())
        requests_.erase(rules);
    if (message.request != request_ || request_ == 0)
        return;
    if (const auto* read = message.As<photohelper::TReadReply>()) {
        if (read->failure != 0)
            Cancel();
        emit RecordRead(*read);
    } else if (const auto* reply = message.As<photohelper::TImageReply>()) {
        const QImage image = MapImage(*reply, descriptor, 2 * limits_.decodedBytes);
        if (image.isNull())
            throw photohelper::ProtocolError("the photo helper's pixels are not what it says");
        emit ImageRead(image, reply->scale, reply->missingFromRow);
    } else if (const auto* failed = message.As<photohelper::TImageFailedReply>()) {
        emit ImageFailed(QString::fromStdString(failed->message),
                         failed->contradicted == photohelper::TContradicted::PixelSize);
    } else if (const auto* crop = message.As<photohelper::TCropReply>()) {
        emit CropFactorRead(*crop);
    } else if (message.As<photohelper::TDoneReply>()) {
        Cancel();
        emit Finished();
    }
}

void TPhotoHelper::Ended(int exitCode, bool crashed) {
    const bool tooLong = timedOut_ || (!crashed && exitCode == photohelper::kExitTooLong);
    const bool memory = !crashed && exitCode == photohelper::kExitMemory;
    const bool unconfined = !crashed && exitCode == photohelper::kExitUnconfined;
    const bool running = request_ != 0;
    // Deleted later: this runs inside the process's own signal.
    if (process_) {
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
    }
    Stop();
    if (running)
        Fail(tooLong      ? tr("took too long")
             : memory     ? tr("needed too much memory")
             : unconfined ? tr("was refused, as photos cannot be opened safely on this system: "
                               "the photo reader cannot confine itself")
                          : tr("failed"));
}

void TPhotoHelper::Fail(const QString& reason) {
    Cancel();
    emit Failed(reason);
}

} // namespace quorvex

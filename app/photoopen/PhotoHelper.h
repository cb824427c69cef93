#pragma once
// The calculator's side of the photo helper process: it starts the helper on the first photo,
// keeps it for the next ones, hands it each photo as a checked open descriptor, and turns its
// replies into signals on the window's thread, which never waits for it.
//
// Data flow: Read(path) opens the file once (CheckedFile: a regular file, never a FIFO or
// device) and sends the descriptor; the socket's notifier reads the replies as they come:
// RecordRead, then ImageRead for each decoded resolution (the pixels mapped from the helper's
// sealed shared memory, not copied), CropFactorRead, Finished. A crash, a limit or the timeout
// ends the helper and gives Failed with the reason; the next Read starts a new one, as after a
// helper left idle too long.
//
// The helper starts with the locale as its whole environment, no terminal, standard output to
// nothing and standard error passed on as printable text, no descriptor of the calculator's but
// its socket, and the signal that ends it when the calculator ends.

#include "HelperProtocol.h"
#include "ReplyRules.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class QProcess;
class QSocketNotifier;
class QTimer;

namespace quorvex {

struct TPhotoHelperLimits {
    // The bytes one decoded picture may need, beside what the decoder needs with it; a picture
    // over it is shown reduced where its decoder can, else refused with a message.
    qint64 decodedBytes = photohelper::kDefaultMaxDecodedBytes;
    // The helper's address space: the largest decoded picture plus its libraries (about
    // 110 MB) and the metadata of one photo; helper and calculator together stay under 1.3 GB.
    qint64 addressSpace = (qint64(1) << 30) + (qint64(192) << 20);
    // Wall-clock time for one photo, its full decode included.
    int timeoutMs = 30000;
    // How long a helper waits for the next photo before it is ended, which frees its memory.
    int idleMs = 5 * 60 * 1000;
};

class TPhotoHelper final : public QObject {
    Q_OBJECT

  public:
    explicit TPhotoHelper(QString program, TPhotoHelperLimits limits = {},
                          QObject* parent = nullptr);
    // Ends the helper without waiting for it.
    ~TPhotoHelper() override;

    // Hands the photo to the helper, replacing a request still running (its helper is ended, so
    // that its decode stops and frees its memory). False, with `why` for the user, when the file
    // is no regular file that can be opened.
    bool Read(const QString& path, QString& why);
    // Drops the running request: no more of its signals.
    void Cancel();
    // Drops the running request and ends its helper at once, which frees its memory; the next
    // Read starts a new one.
    void Abandon();
    bool Busy() const { return request_ != 0; }
    // The helper's process id while it runs, else 0.
    qint64 ProcessId() const;

  signals:
    void RecordRead(const quorvex::photohelper::TReadReply& reply);
    // `missingFromRow`: the first row (of the full resolution) the file's data did not reach;
    // -1 when the picture is complete.
    void ImageRead(const QImage& image, double scale, long missingFromRow);
    // `sizeContradicted`: the picture's own data are not the size the record gave.
    void ImageFailed(const QString& message, bool sizeContradicted);
    void CropFactorRead(const photohelper::TCropReply& reply);
    void Finished();
    // The helper ended during the request: "took too long", "needed too much memory" or
    // "failed", to follow "reading it".
    void Failed(const QString& reason);

  private:
    bool EnsureStarted(QString& why);
    void Stop();
    void ReadReplies();
    // Throws ProtocolError for a reply that breaks the rules (ReplyRules.h) or pixels that are
    // not what they claim.
    void Handle(const photohelper::TMessage& message, int descriptor);
    void ProtocolError();
    void Ended(int exitCode, bool crashed);
    void Fail(const QString& reason);

    QString program_;
    TPhotoHelperLimits limits_;
    QProcess* process_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timeout_;
    QTimer* idle_;
    int socket_ = -1;
    qint64 forwardedBytes_ = 0; // of the helper's standard error
    photohelper::TReceiver receiver_;
    // The rules for each request this helper has not finished answering.
    std::map<std::uint32_t, photohelper::TReplyRules> requests_;
    std::uint32_t request_ = 0; // the running request; 0: none
    std::uint32_t lastRequest_ = 0;
    bool timedOut_ = false;
};

} // namespace quorvex

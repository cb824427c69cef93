#pragma once
// One program per user and display: a start with a photo while Quorvex already runs hands the
// photo to the running program and ends, so that each "Open with" lands in the same windows.
//
// Data flow: main takes the instance lock, asks HandToRunningProgram, and when no program
// answers starts listening (TInstanceServer) before it lets the lock go, so that starts at the
// same moment agree on one program. A running program's TInstanceServer reads the photo's path
// and the launch's activation token (HandedLine.h), answers, and emits PhotoHanded, which opens
// the photo as a drop would and lets its window come forward with the token. The
// channel is a local socket in the user's runtime folder, named after the display; both ends
// check that the other runs as the same user. Without a runtime folder of the user's own there
// is no single program: each start is a program of its own.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace quorvex {

// The local socket of this user's program on this display; empty when the user has no runtime
// folder of their own (XDG_RUNTIME_DIR unset, or a folder others may write to).
QString InstanceServerName();

// Held while a start asks for a running program and, finding none, starts listening: a second
// start waits for it (a few seconds at most, then goes on without it).
class TInstanceLock {
  public:
    explicit TInstanceLock(const QString& server);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

  private:
    int fd_ = -1;
};

// Hands `photo` (an absolute path) to the program listening at `server`, with the activation
// token this start was launched with (empty for none); true once that program, of the same
// user, has taken it.
bool HandToRunningProgram(const QString& server, const QString& photo,
                          const QByteArray& activationToken = {});

class TInstanceServer final : public QObject {
    Q_OBJECT
  public:
    explicit TInstanceServer(QString server, QObject* parent = nullptr);
    ~TInstanceServer() override;

    // Starts listening unless another program already answers at the name; a socket left by a
    // program that ended without removing it is replaced.
    bool Listen();

    // The connections served at once; more wait in the socket's queue.
    static constexpr int kMostClients = 8;
    // The time one connection has to hand its photo over.
    static constexpr int kClientMs = 2000;

  signals:
    void PhotoHanded(const QString& path, const QByteArray& activationToken);

  private:
    void Serve();
    void Ended();

    QString name_;
    int fd_ = -1; // the listening socket
    // Kept open to be given up when descriptors run out, so that the connection waiting can
    // still be accepted and closed instead of waking the loop again and again.
    int spare_ = -1;
    int clients_ = 0;
    QSocketNotifier* incoming_ = nullptr;
};

} // namespace quorvex

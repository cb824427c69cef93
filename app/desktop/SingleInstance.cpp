// One message each way on a Unix domain socket: the photo's path as the file system's bytes after
// its length, with the launch's activation token after it, then "ok" back once the program has
// it. Plain sockets with Qt's socket notifiers:
// the network module would add its library to every start, where most starts only listen.
//
// The running program serves a few connections at once, each for a short time, and takes them
// only from its own user; the second start hands its photo only to a program of its own user.

#include "SingleInstance.h"

#include "FileNameText.h"
#include "HandedLine.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex {
namespace {

// Both waits only bound a program that hangs: the running program answers from its event loop,
// which it reaches once its window is built, and a start holding the lock listens once its helper
// is started. On a slow or busy machine either takes seconds, and giving up early would start a
// second program beside the first.
constexpr int kAnswerMs = 30000;
constexpr int kLockMs = 30000;
const QByteArray kTaken = QByteArrayLiteral("ok\n");

QString DisplayName() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    for (QChar& c : display)
        if (!c.isLetterOrNumber())
            c = u'_';
    return display;
}

// The socket's address; false when the path does not fit one.
bool AddressOf(const QString& server, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(server);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Whether the other end of `fd` runs as this user.
bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == getuid();
}

// A connected socket, or -1 when no program listens at `server`.
int Connect(const QString& server) {
    sockaddr_un address;
    if (!AddressOf(server, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString InstanceServerName() {
    // The runtime folder must be the user's alone: a folder that others may write to could hold
    // another user's socket in the program's place. Qt's own fallback to the temporary folder is
    // such a folder.
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (folder.isEmpty() || stat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return QFile::decodeName(folder) + QStringLiteral("/quorvex-") + DisplayName();
}

TInstanceLock::TInstanceLock(const QString& server) {
    if (server.isEmpty())
        return;
    fd_ = open(QFile::encodeName(server + QStringLiteral(".lock")).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd_ < 0)
        return;
    // A start that hangs before it listens holds up the others for a while, not for ever.
    for (int waited = 0; flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 10) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockMs) {
            close(fd_);
            fd_ = -1;
            return;
        }
        QThread::msleep(10);
    }
}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0)
        close(fd_); // the lock goes with its descriptor
}

bool HandToRunningProgram(const QString& server, const QString& photo,
                          const QByteArray& activationToken) {
    const int fd = Connect(server);
    if (fd < 0)
        return false;
    if (!SameUser(fd)) {
        close(fd);
        return false;
    }
    QByteArray answer;
    const std::string message =
        HandedMessage(FileNameBytes(photo).toStdString(), activationToken.toStdString());
    bool sent = WriteAll(fd, QByteArray::fromStdString(message));
    while (sent && !answer.contains('\n') && answer.size() < kTaken.size()) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, kAnswerMs);
        if (ready < 0 && errno == EINTR)
            continue;
        char buffer[16];
        const ssize_t n = ready > 0 ? recv(fd, buffer, sizeof buffer, 0) : -1;
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    close(fd);
    return answer == kTaken;
}

TInstanceServer::TInstanceServer(QString server, QObject* parent)
    : QObject(parent), name_(std::move(server)) {}

TInstanceServer::~TInstanceServer() {
    if (fd_ >= 0) {
        close(fd_);
        QFile::remove(name_);
    }
    if (spare_ >= 0)
        close(spare_);
}

bool TInstanceServer::Listen() {
    sockaddr_un address;
    if (fd_ >= 0 || !AddressOf(name_, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto bindTo = [&] {
        return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    bool bound = bindTo();
    if (!bound && errno == EADDRINUSE) {
        if (const int other = Connect(name_); other >= 0) {
            close(other); // another program serves this display
            close(fd);
            return false;
        }
        // Left by a program that ended without removing it.
        QFile::remove(name_);
        bound = bindTo();
    }
    if (!bound || chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
    incoming_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &TInstanceServer::Serve);
    return true;
}

void TInstanceServer::Serve() {
    int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0 && (errno == EMFILE || errno == ENFILE) && spare_ >= 0) {
        // No descriptor left: the waiting connection is taken with the spare one and closed.
        close(spare_);
        client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            close(client);
        spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
        return;
    }
    if (client < 0)
        return;
    if (!SameUser(client)) {
        close(client);
        return;
    }
    // At the most clients, the others wait in the queue until one ends.
    if (++clients_ >= kMostClients)
        incoming_->setEnabled(false);
    auto* readable = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto* deadline = new QTimer(readable);
    auto received = std::make_shared<std::string>();
    const auto end = [this, client, readable] {
        readable->setEnabled(false);
        readable->deleteLater();
        close(client);
        Ended();
    };
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, readable, end);
    deadline->start(kClientMs);
    connect(readable, &QSocketNotifier::activated, this, [this, client, received, deadline, end] {
        char buffer[4096];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            received->append(buffer, std::size_t(n));
        const THandedLine handed = ReadHandedLine(*received, n <= 0);
        if (handed.state == THandedLine::TState::More)
            return;
        deadline->stop();
        if (handed.state == THandedLine::TState::Path)
            WriteAll(client, kTaken);
        end();
        if (handed.state == THandedLine::TState::Path)
            emit PhotoHanded(FileNameText(QByteArray::fromStdString(handed.path)),
                             QByteArray::fromStdString(handed.activationToken));
    });
}

void TInstanceServer::Ended() {
    --clients_;
    if (incoming_)
        incoming_->setEnabled(true);
}

} // namespace quorvex

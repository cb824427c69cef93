// One line each way on a Unix domain socket: the photo's path as the file system's bytes, then "ok"
// back once the program has it. Plain sockets with Qt's socket notifiers: the network module would
// add its library to every start, where most starts only listen.

#include "SingleInstance.h"

#include "HandedLine.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex {
namespace {

constexpr int kAnswerMs = 5000; // the running program may be busy opening a large photo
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
    // The runtime folder belongs to the user alone; without one, the user's id keeps users apart.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name = QStringLiteral("quorvex-") + DisplayName();
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
        name += QStringLiteral("-%1").arg(getuid());
    }
    return folder + u'/' + name;
}

bool HandToRunningProgram(const QString& server, const QString& photo) {
    const int fd = Connect(server);
    if (fd < 0)
        return false;
    QByteArray answer;
    bool sent = WriteAll(fd, QFile::encodeName(photo) + '\n');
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
    auto* incoming = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &TInstanceServer::Serve);
    return true;
}

void TInstanceServer::Serve() {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0)
        return;
    auto* readable = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto line = std::make_shared<std::string>();
    connect(readable, &QSocketNotifier::activated, this, [this, client, readable, line] {
        char buffer[4096];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            line->append(buffer, std::size_t(n));
        const THandedLine handed = ReadHandedLine(*line, n <= 0);
        if (handed.state == THandedLine::State::More)
            return;
        readable->setEnabled(false);
        readable->deleteLater();
        if (handed.state == THandedLine::State::Path)
            WriteAll(client, kTaken);
        close(client);
        if (handed.state == THandedLine::State::Path)
            emit PhotoHanded(QFile::decodeName(QByteArray::fromStdString(handed.path)));
    });
}

} // namespace quorvex

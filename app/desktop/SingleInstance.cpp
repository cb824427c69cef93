// One line each way: the photo's path in UTF-8, then "ok" back once the program has it.

#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace quorvex {
namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000; // the running program may be busy opening a large photo
constexpr qint64 kLongestLine = 64 * 1024;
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
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(photo.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kConnectMs))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    return socket.readLine() == kTaken;
}

TInstanceServer::TInstanceServer(QString server, QObject* parent)
    : QObject(parent), name_(std::move(server)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Serve);
}

bool TInstanceServer::Listen() {
    if (server_->listen(name_))
        return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(kConnectMs))
        return false; // another program serves this display
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void TInstanceServer::Serve() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestLine)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine()).chopped(1);
            socket->write(kTaken);
            socket->disconnectFromServer();
            if (!path.isEmpty())
                emit PhotoHanded(path);
        });
    }
}

} // namespace quorvex

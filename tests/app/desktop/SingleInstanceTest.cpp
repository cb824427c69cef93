// The hand-over of a photo from a second start to the running program, over a real socket in
// a scratch folder: taken and emitted once with the launch's activation token (and without one
// from a start that sends the message's first form), refused with no program listening, a socket
// file left by a program that ended replaced, and a second listener on the same name refused; and
// against clients that misbehave: paths with any byte, idle connections by the dozen, a
// program out of descriptors, and no runtime folder of the user's own; and another user on
// either end of the socket.

#include "SingleInstance.h"
#include "EventLoopWaits.h"
#include "FileNameText.h"
#include "HandedLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorvex {
namespace {

// The second start runs on a thread of its own, as it would in its own process, while this
// thread's event loop serves it.
bool HandOver(const QString& server, const QString& photo, const QByteArray& token = {}) {
    auto handed = std::async(std::launch::async, HandToRunningProgram, server, photo, token);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        test::kHangMs));
    return handed.get();
}

// A client connected to `server` that sends nothing.
int IdleClient(const QString& server) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(server);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// What the program answers on `client`, serving its event loop until the answer's line is in.
QByteArray Answer(int client) {
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            char buffer[16];
            const ssize_t n = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                answer.append(buffer, n);
            return answer.endsWith('\n') || n == 0;
        },
        test::kHangMs));
    return answer;
}

TEST(SingleInstance, ASecondStartHandsItsPhotoToTheListeningProgram) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    EXPECT_FALSE(HandToRunningProgram(name, QStringLiteral("/a.jpg"))) << "nobody listens";

    TInstanceServer server(name);
    QSignalSpy handed(&server, &TInstanceServer::PhotoHanded);
    ASSERT_TRUE(server.Listen());
    const QString photo = QStringLiteral("/photos/Ærø 2024/IMG 1.jpg");
    const QByteArray token = QByteArrayLiteral("openbox-4242-host-quorvex-0_TIME123456");
    EXPECT_TRUE(HandOver(name, photo, token));
    ASSERT_TRUE(handed.count() == 1 || handed.wait(test::kHangMs));
    EXPECT_EQ(handed.at(0).at(0).toString(), photo);
    EXPECT_EQ(handed.at(0).at(1).toByteArray(), token);

    // A start that sends the first form of the message, with no token: its bytes written out.
    const int earlier = IdleClient(name);
    const char firstForm[] = "\x06\0\0\0/a.jpg";
    ASSERT_EQ(send(earlier, firstForm, sizeof firstForm - 1, MSG_NOSIGNAL), 10);
    ASSERT_TRUE(handed.count() == 2 || handed.wait(test::kHangMs));
    EXPECT_EQ(handed.at(1).at(0).toString(), QStringLiteral("/a.jpg"));
    EXPECT_TRUE(handed.at(1).at(1).toByteArray().isEmpty());
    EXPECT_EQ(Answer(earlier), QByteArrayLiteral("ok\n"));
    close(earlier);

    TInstanceServer second(name);
    EXPECT_FALSE(second.Listen()) << "the display is served already";
    EXPECT_TRUE(HandOver(name, photo)) << "the first still serves";
}

TEST(SingleInstance, ASocketLeftByAProgramThatEndedIsReplaced) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    // A bound socket that nobody listens on any more, as a crash leaves it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_FALSE(HandToRunningProgram(name, QStringLiteral("/a.jpg")));

    TInstanceServer server(name);
    ASSERT_TRUE(server.Listen());
    EXPECT_TRUE(HandOver(name, QStringLiteral("/a.jpg")));
}

// Whether the server has closed `client`'s connection, serving its event loop meanwhile.
bool ClosedByServer(int client) {
    return QTest::qWaitFor(
        [&] {
            pollfd wait{client, POLLIN, 0};
            char byte;
            return poll(&wait, 1, 0) == 1 && recv(client, &byte, 1, MSG_DONTWAIT) == 0;
        },
        test::kHangMs);
}

TEST(SingleInstance, PathsKeepEveryByteAFileNameMayHold) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    TInstanceServer server(name);
    QSignalSpy handed(&server, &TInstanceServer::PhotoHanded);
    ASSERT_TRUE(server.Listen());
    // A line feed in a name, and a name that is not UTF-8 (Latin-1 "café").
    const QByteArray photos[] = {"/photos/a.jpg\n/home/user/.ssh/id_rsa", "/photos/caf\xe9.jpg"};
    for (const QByteArray& photo : photos) {
        handed.clear();
        EXPECT_TRUE(HandOver(name, FileNameText(photo)));
        ASSERT_TRUE(handed.count() == 1 || handed.wait(test::kHangMs));
        EXPECT_EQ(FileNameBytes(handed.at(0).at(0).toString()), photo);
    }
}

// Idle connections are each closed after a while, a few served at once and the rest waiting,
// and the program answers a real hand-over afterwards.
TEST(SingleInstance, IdleConnectionsAreClosedAndTheProgramStillAnswers) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    TInstanceServer server(name);
    ASSERT_TRUE(server.Listen());
    std::vector<int> idle;
    // Beyond the served ones, fewer than the socket's queue holds: a connect beyond it would wait
    // for this thread.
    for (int i = 0; i < TInstanceServer::kMostClients + 4; ++i) {
        idle.push_back(IdleClient(name));
        QCoreApplication::processEvents();
    }
    for (const int client : idle) {
        EXPECT_TRUE(ClosedByServer(client));
        close(client);
    }
    EXPECT_TRUE(HandOver(name, QStringLiteral("/a.jpg")));
}

// With every descriptor in use, a connection is taken and closed at once instead of waking the
// event loop without end; the program answers once descriptors are free again.
TEST(SingleInstance, RunningOutOfDescriptorsClosesTheWaitingConnection) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    TInstanceServer server(name);
    ASSERT_TRUE(server.Listen());
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit few = before;
    few.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> filling;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        filling.push_back(fd);
    ASSERT_FALSE(filling.empty());
    close(filling.back());
    filling.pop_back();
    const int client = IdleClient(name); // the last free descriptor
    const bool closed = ClosedByServer(client);
    for (const int fd : filling)
        close(fd);
    close(client);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(HandOver(name, QStringLiteral("/a.jpg")));
}

// Another user, played by a child of the test that gives up root for nobody's user id.
constexpr uid_t kOtherUser = 65534;

bool BecomeTheOtherUser() {
    return setgroups(0, nullptr) == 0 && setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0;
}

// The exit code of `child`, serving this thread's event loop until it ends.
int ExitCodeServing(pid_t child) {
    int status = 0;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, test::kHangMs));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A peer of another user reaches the socket (as it could where the socket's folder let it):
// its photo is not taken, and the program still serves its own user.
TEST(SingleInstance, AClientOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's client needs the tests to run as root";
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    TInstanceServer server(name);
    QSignalSpy handed(&server, &TInstanceServer::PhotoHanded);
    ASSERT_TRUE(server.Listen());
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(name).constData(), 0666), 0);
    const std::string message = HandedMessage("/home/victim/.ssh/id_rsa");
    const QByteArray path = QFile::encodeName(name);

    // Exit code 0: connected and closed without an answer; 1: taken; 2: no connection at all.
    const pid_t client = fork();
    ASSERT_GE(client, 0);
    if (client == 0) {
        if (!BecomeTheOtherUser())
            _exit(3);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            _exit(2);
        if (send(fd, message.data(), message.size(), MSG_NOSIGNAL) != ssize_t(message.size()))
            _exit(0); // closed before it was all read
        char answer[8];
        ssize_t got = 0;
        for (ssize_t n; (n = recv(fd, answer + got, sizeof answer - size_t(got), 0)) > 0;)
            got += n;
        _exit(got > 0 ? 1 : 0);
    }
    EXPECT_EQ(ExitCodeServing(client), 0) << "0 refused, 1 taken, 2 not connected";
    EXPECT_TRUE(HandOver(name, QStringLiteral("/a.jpg")));
    ASSERT_TRUE(!handed.isEmpty() || handed.wait(test::kHangMs));
    EXPECT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toString(), QStringLiteral("/a.jpg"));
}

// A program of another user listening at the name (as it could where another user may make
// the socket) gets no photo path from a second start, which goes on as a program of its own.
TEST(SingleInstance, AServerOfAnotherUserIsNotTrusted) {
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's server needs the tests to run as root";
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);

    // Says "listening", then the number of bytes the second start sent it, or "none" when no
    // start connected within a minute.
    const pid_t squatter = fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        close(report[0]);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The socket's credentials are its listener's: bound as root, listened on as the other.
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            chmod(path.constData(), 0666) != 0 || !BecomeTheOtherUser() || listen(fd, 8) != 0)
            _exit(1);
        const auto say = [&](const std::string& text) {
            return write(report[1], text.data(), text.size()) == ssize_t(text.size());
        };
        say("listening\n");
        pollfd incoming{fd, POLLIN, 0};
        if (poll(&incoming, 1, 60000) != 1)
            _exit(say("none") ? 0 : 1);
        const int start = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        std::string received;
        char buffer[256];
        for (ssize_t n; (n = recv(start, buffer, sizeof buffer, 0)) > 0;) {
            received.append(buffer, size_t(n));
            if (ReadHandedLine(received, false).state == THandedLine::TState::Path)
                send(start, "ok\n", 3, MSG_NOSIGNAL);
        }
        _exit(say(std::to_string(received.size())) ? 0 : 1);
    }
    close(report[1]);
    std::string said;
    char buffer[64];
    for (ssize_t n;
         said.find('\n') == std::string::npos && (n = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(n));
    ASSERT_EQ(said, "listening\n");
    EXPECT_FALSE(HandToRunningProgram(name, QStringLiteral("/photos/private.jpg")));
    said.clear();
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(squatter, &status, 0), squatter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(said, "0") << "bytes the other user's program received";
}

// The socket lives only in a runtime folder that is the user's own: none without one, nor in a
// folder others may write to, as the temporary folder.
TEST(SingleInstance, NoRuntimeFolderOfTheUsersOwnMeansNoSingleProgram) {
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir own;
    ASSERT_EQ(chmod(QFile::encodeName(own.path()).constData(), 0700), 0);
    QTemporaryDir shared;
    ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const struct {
        QByteArray folder;
        bool single;
    } cases[] = {
        {QFile::encodeName(own.path()), true},
        {QFile::encodeName(shared.path()), false},
        {QByteArray(), false},
        {QFile::encodeName(own.filePath(QStringLiteral("missing"))), false},
    };
    for (const auto& c : cases) {
        if (c.folder.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.folder);
        const QString server = InstanceServerName();
        EXPECT_EQ(!server.isEmpty(), c.single) << c.folder.toStdString();
        if (c.single) {
            EXPECT_TRUE(server.startsWith(own.path() + QStringLiteral("/quorvex-")));
        }
    }
    if (kept.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", kept);
}

} // namespace
} // namespace quorvex

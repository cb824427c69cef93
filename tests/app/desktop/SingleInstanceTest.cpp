// The hand-over of a photo from a second start to the running program, over a real socket in
// a scratch folder: taken and emitted once, refused with no program listening, a socket file
// left by a program that ended replaced, and a second listener on the same name refused.

#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex {
namespace {

// The second start runs on a thread of its own, as it would in its own process, while this
// thread's event loop serves it.
bool HandOver(const QString& server, const QString& photo) {
    auto handed = std::async(std::launch::async, HandToRunningProgram, server, photo);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        60000));
    return handed.get();
}

TEST(SingleInstance, ASecondStartHandsItsPhotoToTheListeningProgram) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quorvex-test"));
    EXPECT_FALSE(HandToRunningProgram(name, QStringLiteral("/a.jpg"))) << "nobody listens";

    TInstanceServer server(name);
    QSignalSpy handed(&server, &TInstanceServer::PhotoHanded);
    ASSERT_TRUE(server.Listen());
    const QString photo = QStringLiteral("/photos/Ærø 2024/IMG 1.jpg");
    EXPECT_TRUE(HandOver(name, photo));
    ASSERT_TRUE(handed.count() == 1 || handed.wait(60000));
    EXPECT_EQ(handed.at(0).at(0).toString(), photo);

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

} // namespace
} // namespace quorvex

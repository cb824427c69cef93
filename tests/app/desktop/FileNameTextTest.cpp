// File names as bytes in a QString: every byte string comes back as it went in, valid UTF-8 is
// read as text, each other byte is shown as U+FFFD, and a file address keeps its bytes.

#include "FileNameText.h"
#include "ShownText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <unistd.h>

namespace quorvex {
namespace {

TEST(FileNameText, EveryNameComesBackAsItsBytesAndShowsAReplacementForEachStrangeByte) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"UTF-8", "/photos/Ærø 東京 👩‍💻.jpg",
         QString::fromUtf8("/photos/Ærø 東京 👩‍💻.jpg")},
        {"Latin-1", "caf\xe9.jpg", QString::fromUtf8("caf\uFFFD.jpg")},
        {"a lead byte without its continuation", "a\xc3.jpg", QString::fromUtf8("a\uFFFD.jpg")},
        {"a continuation byte alone", "\x80x", QString::fromUtf8("\uFFFDx")},
        {"an overlong slash", "a\xc0\xaf", QString::fromUtf8("a\uFFFD\uFFFD")},
        {"an encoded surrogate", "\xed\xb2\x80", QString::fromUtf8("\uFFFD\uFFFD\uFFFD")},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", QString::fromUtf8("\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"a cut emoji, then text", "\xf0\x9f\x98z", QString::fromUtf8("\uFFFD\uFFFD\uFFFDz")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = FileNameText(c.bytes);
        EXPECT_EQ(FileNameBytes(text), c.bytes);
        EXPECT_EQ(ShownText(text), c.shown);
    }
    EXPECT_EQ(FileNameText("caf\xc3\xa9"), QString::fromUtf8("café"));
}

TEST(FileNameText, AFileAddressKeepsItsBytes) {
    EXPECT_EQ(FileNameBytes(LocalFileName(QUrl::fromEncoded("file:///photos/caf%E9%20a.jpg"))),
              QByteArray("/photos/caf\xe9 a.jpg"));
    EXPECT_EQ(LocalFileName(QUrl::fromEncoded("file:///photos/caf%C3%A9.jpg")),
              QString::fromUtf8("/photos/café.jpg"));
    EXPECT_EQ(LocalFileName(QUrl(QStringLiteral("https://example.org/a.jpg"))), QString());
}

// Two names that differ only in a byte that is not UTF-8 stay two files, and a link is its
// target, as the photo's measurements are kept by its one name.
TEST(FileNameText, NamesMadeAbsoluteAndCanonicalKeepTheirBytes) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const char* name : {"/caf\xe9.jpg", "/caf\xe8.jpg"})
        std::ofstream(folder + name).put('x');
    ASSERT_EQ(symlink((folder + "/caf\xe9.jpg").constData(), (folder + "/link.jpg").constData()),
              0);
    const auto canonical = [&](const char* name) {
        return FileNameBytes(CanonicalFileName(FileNameText(folder + "/." + name)));
    };
    EXPECT_EQ(canonical("/caf\xe9.jpg"), folder + "/caf\xe9.jpg");
    EXPECT_EQ(canonical("/caf\xe8.jpg"), folder + "/caf\xe8.jpg");
    EXPECT_EQ(canonical("/link.jpg"), folder + "/caf\xe9.jpg");
    EXPECT_EQ(canonical("/gone\xe9.jpg"), folder + "/gone\xe9.jpg") << "a file that is not there";
    // Qt's own removal cannot name these files.
    for (const char* name : {"/caf\xe9.jpg", "/caf\xe8.jpg", "/link.jpg"})
        unlink((folder + name).constData());

    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(FileNameBytes(AbsoluteFileName(FileNameText("a/../caf\xe9.jpg"))),
              QByteArray(here) + "/caf\xe9.jpg");
}

} // namespace
} // namespace quorvex

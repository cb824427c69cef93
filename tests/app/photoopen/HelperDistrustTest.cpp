// The calculator's side of the photo helper against helpers that are not what they should be:
// the real helper where its confinement cannot be loaded, and the scripted stand-in
// (ScriptedPhotoHelper.cpp) that does what the photo it is handed says. Whatever a helper does, the
// calculator keeps its descriptors, its event loop and its life, and the user learns that the photo
// was not read.

#include "EventLoopWaits.h"
#include "PhotoHelper.h"
#include "ScratchDir.h"
#include "ScriptedHelper.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvex;

namespace {

struct HelperDistrust : ::testing::Test {
    QString Script(const std::vector<std::string>& instructions) {
        return test::WriteScript(scratch / ("photo" + std::to_string(++photos) + ".jpg"),
                                 instructions);
    }

    quorvex::testing::ScratchDir scratch;
    int photos = 0;
};

TEST_F(HelperDistrust, HelperWhoseConfinementCannotLoadReadsNoPhoto) {
    TPhotoHelper helper(QStringLiteral(QUORVEX_REFUSED_FILTER));
    QSignalSpy failed(&helper, &TPhotoHelper::Failed);
    QSignalSpy read(&helper, &TPhotoHelper::RecordRead);
    QString why;
    ASSERT_TRUE(helper.Read(Script({"record 10 10", "done"}), why)) << why.toStdString();
    ASSERT_TRUE(failed.wait(test::kHangMs));
    EXPECT_EQ(failed.at(0).at(0).toString(),
              "was refused, as photos cannot be opened safely on this system: the photo reader "
              "cannot confine itself");
    EXPECT_EQ(read.count(), 0);
}

// The helper starts with the locale alone, no terminal, its output to nothing, its errors to
// the calculator, nothing of the calculator's open but its socket, and it ends with the
// calculator.
TEST_F(HelperDistrust, HelperStartsWithNothingOfTheCalculatorsButItsSocket) {
    qputenv("QUORVEX_SECRET", "token");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    // A descriptor that a launcher left open without close-on-exec.
    const int leaked = ::dup(STDOUT_FILENO);
    ASSERT_GE(leaked, 0);
    TPhotoHelper helper(test::ScriptedHelper());
    QSignalSpy report(&helper, &TPhotoHelper::ImageFailed);
    QString why;
    ASSERT_TRUE(helper.Read(Script({"record 10 10", "report", "done"}), why)) << why.toStdString();
    ASSERT_TRUE(report.wait(test::kHangMs));
    const QString text = report.at(0).at(0).toString();
    ::close(leaked);
    qunsetenv("QUORVEX_SECRET");
    qunsetenv("LC_NUMERIC");

    const QString environment = text.section(QLatin1Char(';'), 0, 0);
    EXPECT_TRUE(environment.contains(QLatin1String(" LC_NUMERIC"))) << text.toStdString();
    for (const char* leakedName : {"QUORVEX_SECRET", "HOME", "PATH", "DISPLAY", "XAUTHORITY"})
        EXPECT_FALSE(environment.contains(QLatin1String(leakedName))) << leakedName;
    EXPECT_TRUE(text.contains(QLatin1String("; descriptors:;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("; session leader: yes;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("; parent-death signal: 9;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("; output: /dev/null;"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("; errors: pipe:"))) << text.toStdString();
}

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Replies a helper sends beyond what its requests allow: each ends that helper with the plain
// failure, takes none of the calculator's descriptors, shows no pixels but those that are what
// they claim, and the next photo opens with a new helper.
TEST_F(HelperDistrust, RepliesBeyondTheRulesEndTheHelper) {
    const struct {
        const char* what;
        std::vector<std::string> script;
        int images; // shown before the fault
    } cases[] = {
        {"the photo's own file as pixels", {"record 4 4", "photo-pixels 4 4", "done"}, 0},
        {"descriptors beside a crop factor", {"record 4 4", "repeat 50 descriptors 3"}, 0},
        {"one descriptor where none belongs", {"record 4 4", "descriptors 1", "done"}, 0},
        {"a flood of crop factors", {"record 4 4", "repeat 5000 crop 1.5"}, 0},
        {"an image larger than the record", {"record 10 10", "image 20 20", "done"}, 0},
        {"an image of another scale", {"record 400 400", "image 50 50 0.5", "done"}, 0},
        {"an image after the full one", {"record 4 4", "image 4 4", "image 4 4"}, 1},
        {"three images", {"record 8 8", "image 4 4 0.5", "image 2 2 0.25", "image 8 8"}, 2},
        {"an image before the record", {"image 4 4", "record 4 4", "done"}, 0},
        {"a second record", {"record 4 4", "record 4 4", "done"}, 0},
        {"a reply to a request never made", {"request 5", "record 4 4", "done"}, 0},
        {"a size contradicted after its image",
         {"record 4 4", "image 4 4", "size-contradicted lies", "done"},
         1},
        {"a size contradicted of a record without one",
         {"record 0 0", "size-contradicted lies", "done"},
         0},
    };
    TPhotoHelper helper(test::ScriptedHelper());
    // With no helper running.
    const int descriptors = OpenDescriptors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy failed(&helper, &TPhotoHelper::Failed);
        QSignalSpy images(&helper, &TPhotoHelper::ImageRead);
        QSignalSpy crops(&helper, &TPhotoHelper::CropFactorRead);
        QString why;
        ASSERT_TRUE(helper.Read(Script(c.script), why)) << why.toStdString();
        ASSERT_TRUE(failed.wait(test::kHangMs));
        EXPECT_EQ(failed.at(0).at(0).toString(), "failed");
        EXPECT_EQ(images.count(), c.images);
        EXPECT_LE(crops.count(), 1);
        EXPECT_EQ(helper.ProcessId(), 0);
        EXPECT_FALSE(helper.Busy());
        // The pixels shown are unmapped with their images; what remains open is the calculator's.
        images.clear();
        EXPECT_EQ(OpenDescriptors(), descriptors);

        QSignalSpy finished(&helper, &TPhotoHelper::Finished);
        ASSERT_TRUE(helper.Read(Script({"record 8 8", "image 4 4 0.5", "image 8 8", "done"}), why));
        ASSERT_TRUE(finished.wait(test::kHangMs));
    }
}

// A reply after a photo's last ends its helper too, though the photo it belongs to stays read.
TEST_F(HelperDistrust, ReplyAfterThePhotosLastEndsTheHelper) {
    TPhotoHelper helper(test::ScriptedHelper());
    QSignalSpy finished(&helper, &TPhotoHelper::Finished);
    QSignalSpy failed(&helper, &TPhotoHelper::Failed);
    QString why;
    ASSERT_TRUE(helper.Read(Script({"record 4 4", "done", "crop none", "hang"}), why));
    ASSERT_TRUE(finished.wait(test::kHangMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helper.ProcessId() == 0; }, test::kHangMs));
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(HelperDistrust, IdleHelperEndsAndTheNextPhotoStartsAnother) {
    TPhotoHelperLimits limits;
    limits.idleMs = 0;
    TPhotoHelper helper(test::ScriptedHelper(), limits);
    QSignalSpy finished(&helper, &TPhotoHelper::Finished);
    QString why;
    ASSERT_TRUE(helper.Read(Script({"record 10 10", "done"}), why)) << why.toStdString();
    ASSERT_TRUE(finished.wait(test::kHangMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helper.ProcessId() == 0; }, test::kHangMs));
    ASSERT_TRUE(helper.Read(Script({"record 10 10", "done"}), why)) << why.toStdString();
    ASSERT_TRUE(finished.wait(test::kHangMs));
}

} // namespace

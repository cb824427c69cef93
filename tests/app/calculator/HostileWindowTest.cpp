// The real window (Qt's offscreen platform) given hostile catalogues and a 10 MB field text.
// Each start and each field exit must end with its ordinary outcome: the camera list, the
// "cameras.txt not found!" message or the error box, a field read as 0 and red. The suite's
// time limit catches a hang.

#include "Desktop.h"
#include "EventLoopWaits.h"
#include "FieldColours.h"
#include "NumberText.h"
#include "PhotoWait.h"
#include "ScratchDir.h"
#include "Unit1.h"
#include "WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quorvex;
using quorvex::testing::ScratchDir;

namespace {

class TRecordingDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString& text) override { messages.push_back(text.toStdString()); }
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    bool OpenUrl(const QUrl&) override { return true; }
    std::vector<std::string> messages;
    std::vector<std::string> errors;
};

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A window started in `dir`, looking for "cameras.txt" there by its bare name, as the program
// does in its working folder.
class HostileWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
    }
    void TearDown() override {
        form_.reset();
        fs::current_path(previous_);
    }

    void Start() {
        TWindowServices services;
        services.desktop = desktop_;
        services.catalogue = [] { return fs::path("cameras.txt"); };
        services.readSeparators = [] { SetSeparators(".", ","); };
        form_ = std::make_unique<TForm1>(std::move(services));
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get(), test::kHangMs));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), test::kHangMs));
        Settle();
    }

    QLineEdit* Edit(const char* name) const { return form_->findChild<QLineEdit*>(name); }
    QComboBox* CameraList() const { return form_->findChild<QComboBox*>("CB_Kamera"); }

    void Write(const std::string& bytes) {
        std::ofstream(dir_ / "cameras.txt", std::ios::binary) << bytes;
    }

    void ExpectNotFound() {
        EXPECT_EQ(desktop_->messages, std::vector<std::string>{"cameras.txt not found!"});
        EXPECT_TRUE(desktop_->errors.empty());
        EXPECT_EQ(CameraList()->count(), 0);
        EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "");
        EXPECT_EQ(Edit("E_ChipBreite")->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), Edit("E_Brennweite_real"));
    }

    static bool IsRed(const QLineEdit& edit) {
        return edit.palette().color(QPalette::Base) == FieldColour(TColor::clRed);
    }

    ScratchDir dir_;
    fs::path previous_;
    std::shared_ptr<TRecordingDesktop> desktop_ = std::make_shared<TRecordingDesktop>();
    std::unique_ptr<TForm1> form_;
};

} // namespace

TEST_F(HostileWindow, CatalogueThatIsAFolderIsNotFound) {
    fs::create_directory(dir_ / "cameras.txt");
    Start();
    ExpectNotFound();
}

TEST_F(HostileWindow, SymbolicLinkLoopIsNotFound) {
    fs::create_symlink("loop.txt", dir_ / "cameras.txt");
    fs::create_symlink("cameras.txt", dir_ / "loop.txt");
    Start();
    ExpectNotFound();
}

// A socket exists and is no folder, yet nobody can open it, not even root.
TEST_F(HostileWindow, CatalogueThatCannotBeOpenedShowsTheErrorBox) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string("cameras.txt").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Start();
    ::close(fd);
    EXPECT_EQ(desktop_->errors, std::vector<std::string>{"Datei cameras.txt kann nicht ge\xC3\xB6"
                                                         "ffnet werden."});
    EXPECT_TRUE(desktop_->messages.empty());
    EXPECT_EQ(CameraList()->count(), 0);
}

TEST_F(HostileWindow, MillionCamerasAreListed) {
    std::string bytes;
    for (int i = 0; i < 1'000'000; ++i)
        bytes += "Cam" + std::to_string(i) + " 4000 23,5\n";
    Write(bytes);
    Start();
    ASSERT_EQ(CameraList()->count(), 1'000'000);
    EXPECT_EQ(CameraList()->currentIndex(), 0);
    EXPECT_EQ(CameraList()->itemText(999'999), "Cam999999 ");
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "4000");
    EXPECT_EQ(Edit("E_ChipBreite")->text(), "23.5");

    // The last camera, by the End key in the list.
    CameraList()->setFocus();
    QTest::keyClick(CameraList(), Qt::Key_End);
    Settle();
    EXPECT_EQ(CameraList()->currentIndex(), 999'999);
    EXPECT_TRUE(desktop_->messages.empty());
}

TEST_F(HostileWindow, FiftyMegabyteLineLoadsAndReadsAsZero) {
    std::string line = "Huge 3000 ";
    line.append((50u << 20) - line.size(), '7');
    Write(line);
    Start();
    ASSERT_EQ(CameraList()->count(), 1);
    EXPECT_EQ(CameraList()->itemText(0), "Huge ");
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "3000");
    // Digits far beyond any number: the sensor width reads as 0.
    EXPECT_TRUE(IsRed(*Edit("E_ChipBreite")));
    EXPECT_EQ(form_->Rechner().Messwerte.ChipBreite, 0);
}

TEST_F(HostileWindow, RandomBytesCatalogueStarts) {
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string bytes(1u << 20, ' ');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    Write(bytes);
    Start();
    EXPECT_TRUE(desktop_->errors.empty());
    // Every listed camera loads (the first at start-up), with the message for a row without its two
    // values.
    for (int i = 0; i < std::min(CameraList()->count(), 200); ++i) {
        form_->ChooseCamera(i);
    }
    Settle();
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(HostileWindow, TenMegabyteFieldTextReadsAsZero) {
    Write("Camera_A 3072 22,7\n");
    Start();
    const QString huge(10 << 20, u'9');
    QLineEdit* distance = Edit("E_Objektentf_m");
    QTest::mouseClick(distance, Qt::LeftButton, Qt::NoModifier, distance->rect().center());
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), distance);
    // Pasted, as nobody types 10 MB.
    QGuiApplication::clipboard()->setText(huge);
    QTest::keyClick(distance, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(distance, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(distance->text().size(), huge.size());
    QTest::keyClick(distance, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(distance->text(), "0.000");
    EXPECT_TRUE(IsRed(*distance));
    EXPECT_EQ(QApplication::focusWidget(), Edit("E_Objektgr_m"));
}

// Photo files that cannot be read, opened through the program's own photo helper: each
// gets one error box naming it, and no field changes. A pipe with no writer must not block.
TEST_F(HostileWindow, PhotosThatCannotBeReadChangeNothing) {
    Write("Camera_A 3072 22,7\n");
    Start();
    ASSERT_EQ(::mkfifo((dir_ / "pipe.jpg").c_str(), 0600), 0);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string("socket.jpg").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::ofstream(dir_ / "empty.jpg", std::ios::binary);
    std::mt19937 random(7);
    std::string noise(100000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::ofstream(dir_ / "noise.jpg", std::ios::binary) << noise;
    // A JPEG start that promises a segment longer than the file.
    std::ofstream(dir_ / "cut.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE1\x7F\xFF"
                                                                     "Exif\0\0II*\0",
                                                                     16);
    fs::create_directory(dir_ / "folder.jpg");

    std::vector<std::pair<std::string, QString>> before;
    for (QLineEdit* edit : form_->findChildren<QLineEdit*>())
        before.emplace_back(edit->objectName().toStdString(), edit->text());
    for (const char* name : {"pipe.jpg", "socket.jpg", "empty.jpg", "noise.jpg", "cut.jpg",
                             "folder.jpg", "gone.jpg"}) {
        SCOPED_TRACE(name);
        desktop_->errors.clear();
        form_->OpenPhoto(QString::fromStdString((dir_ / name).string()));
        ASSERT_TRUE(test::WaitForPhoto(form_->Photos()));
        Settle();
        ASSERT_EQ(desktop_->errors.size(), 1u);
        EXPECT_NE(desktop_->errors[0].find(name), std::string::npos) << desktop_->errors[0];
        EXPECT_TRUE(desktop_->messages.empty());
        for (const auto& [edit, text] : before)
            EXPECT_EQ(form_->findChild<QLineEdit*>(QString::fromStdString(edit))->text(), text)
                << edit;
    }
    ::close(fd);

    // The helper did the reading: a plain photo without metadata still opens.
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32)
                    .save(QString::fromStdString((dir_ / "plain.jpg").string()), "JPEG"));
    desktop_->errors.clear();
    form_->OpenPhoto(QString::fromStdString((dir_ / "plain.jpg").string()));
    ASSERT_TRUE(test::WaitForPhoto(form_->Photos()));
    Settle();
    EXPECT_TRUE(desktop_->errors.empty());
    EXPECT_EQ(desktop_->messages, std::vector<std::string>{"The photo plain.jpg has no metadata: "
                                                           "only its image width was filled in."});
    EXPECT_EQ(Edit("E_Bildbreite_Pix")->text(), "30");
}

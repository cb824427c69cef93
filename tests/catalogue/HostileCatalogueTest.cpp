// Catalogues nobody would write by hand: a million rows, one line of 50 MB, random bytes, a
// symbolic link loop and a socket under the catalogue's name. Each must give its ordinary
// outcome (rows, list texts, field texts, or "not present" / an open error) without a hang;
// the suite's time limit catches a hang or a quadratic slowdown.

#include "CatalogueLists.h"
#include "Field.h"
#include "Kameraliste.h"
#include "NumberText.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quorvex;
using quorvex::testing::ListsOf;
using quorvex::testing::ScratchDir;

namespace {

class TextField : public IField {
  public:
    std::string text;
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetColor(TColor) override {}
    void SelectAll() override {}
    void SetFocus() override {}
};

class Messages : public IMessages {
  public:
    std::vector<std::string> shown;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
};

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

bool Parses(const std::string& text) {
    try {
        ParseNumber(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

} // namespace

TEST(HostileCatalogue, MillionRowsAreAllListed) {
    ScratchDir dir;
    const fs::path file = dir / "cameras.txt";
    std::string bytes;
    constexpr int kRows = 1'000'000;
    for (int i = 0; i < kRows; ++i)
        bytes += "Cam" + std::to_string(i) + " 4000 23,5\r\n";
    Write(file, bytes);

    ASSERT_TRUE(KatalogVorhanden(file));
    const TKatalog katalog = LoadKameraListe(file);
    ASSERT_EQ(katalog.RowCount(), static_cast<std::size_t>(kRows));
    ASSERT_EQ(katalog.ItemCount(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(katalog.Item(kRows - 1), "Cam999999 ");

    SetSeparators(".", ",");
    TextField width, sensor;
    Messages messages;
    LoadKameradaten(katalog, kRows - 1, width, sensor, messages);
    EXPECT_EQ(width.text, "4000");
    EXPECT_EQ(sensor.text, "23.5");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(HostileCatalogue, FiftyMegabyteLine) {
    ScratchDir dir;
    const fs::path file = dir / "cameras.txt";
    constexpr std::size_t kSize = 50u << 20;
    SetSeparators(".", ",");

    // A sensor width of 50 MB of digits: listed and split normally; the number is far beyond
    // the extended range and does not parse.
    std::string line = "Huge 3000 ";
    line.append(kSize - line.size(), '7');
    Write(file, line);
    TKatalog katalog = LoadKameraListe(file);
    ASSERT_EQ(katalog.RowCount(), 1u);
    EXPECT_EQ(ListsOf(katalog).items, std::vector<std::string>{"Huge "});
    TextField width, sensor;
    Messages messages;
    LoadKameradaten(katalog, 0, width, sensor, messages);
    EXPECT_EQ(width.text, "3000");
    EXPECT_EQ(sensor.text.size(), kSize - 10);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(Parses(sensor.text));

    // The same length without a blank: an empty list text, and the row is incorrect data.
    line.assign(kSize, 'x');
    Write(file, line);
    katalog = LoadKameraListe(file);
    EXPECT_EQ(ListsOf(katalog).items, std::vector<std::string>{""});
    LoadKameradaten(katalog, 0, width, sensor, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"camera.txt: incorrect data"});
    EXPECT_EQ(width.text, "");
    EXPECT_EQ(sensor.text.size(), kSize);
}

TEST(HostileCatalogue, RandomBytesLoadAndSplit) {
    ScratchDir dir;
    const fs::path file = dir / "cameras.txt";
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(4u << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    // No NUL, or the text would end at the first of them.
    for (char& c : bytes)
        if (c == '\0')
            c = '\x01';
    Write(file, bytes);

    const TKatalog katalog = LoadKameraListe(file);
    ASSERT_GT(katalog.RowCount(), 0u);
    for (const std::string& item : ListsOf(katalog).items)
        EXPECT_TRUE(item.empty() || (item.back() == ' ' && item.find(' ') == item.size() - 1));
    TextField width, sensor;
    Messages messages;
    for (int i = 0; i < static_cast<int>(katalog.RowCount()); ++i)
        LoadKameradaten(katalog, i, width, sensor, messages);
}

TEST(HostileCatalogue, SymbolicLinkLoopIsNotPresent) {
    ScratchDir dir;
    const fs::path file = dir / "cameras.txt";
    fs::create_symlink(dir / "other.txt", file);
    fs::create_symlink(file, dir / "other.txt");
    EXPECT_FALSE(KatalogVorhanden(file));
    EXPECT_THROW(LoadKameraListe(file), CatalogueOpenError);
}

// A socket exists and is no folder, yet cannot be opened even by root, unlike a file without
// read permission.
TEST(HostileCatalogue, SocketIsPresentButCannotBeOpened) {
    ScratchDir dir;
    const fs::path file = dir / "cameras.txt";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    EXPECT_TRUE(KatalogVorhanden(file));
    try {
        LoadKameraListe(file);
        ADD_FAILURE() << "no error";
    } catch (const CatalogueOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Datei " + file.string() +
                                                 " kann nicht ge\xC3\xB6"
                                                 "ffnet werden");
    }
    ::close(fd);
}

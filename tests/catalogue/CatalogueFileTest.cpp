// The catalogue file: line ends, the end of the list, item texts, and files that cannot be read.

#include "CatalogueLists.h"
#include "Kameraliste.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace quorvex;
using quorvex::testing::CatalogueLists;
using quorvex::testing::ListsOf;
namespace fs = std::filesystem;

namespace {

// Checks how catalogue bytes become rows and list items, and how files that cannot be read are
// reported. Fixture files go through LoadKameraListe, literal byte strings go straight to
// ParseKatalog, and ListsOf turns either result into plain vectors to compare. The CatalogueFiles
// tests create their own file, folder or FIFO in a temporary directory and compare two separate
// answers: whether KatalogVorhanden sees the path, and whether loading it throws
// CatalogueOpenError.
fs::path Fixture(const std::string& name) {
    return fs::path(QUORVEX_TEST_DATA) / "catalogue" / name;
}

// `items` may be shorter than `rows`: the rows run on past an empty line, but the items stop
// there. GoogleTest finds PrintTo by argument-dependent lookup and prints the file name instead of
// raw bytes when a case fails.
struct FileCase {
    const char* file;
    std::vector<std::string> rows;
    std::vector<std::string> items;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.file; }
};

class CatalogueFixtures : public ::testing::TestWithParam<FileCase> {};

TEST_P(CatalogueFixtures, RowsAndItems) {
    const FileCase& c = GetParam();
    const CatalogueLists lists = ListsOf(LoadKameraListe(Fixture(c.file)));
    EXPECT_EQ(lists.rows, c.rows);
    EXPECT_EQ(lists.items, c.items);
}

// An item is the trimmed line up to and including its first blank. A tab does not count as a
// blank, so "CameraD\t3000 22,7" gives "CameraD\t3000 ", and "CameraX", which has no blank, gives
// an empty item. In empty_third_line.txt all five rows are kept but only the two before the empty
// line are listed.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFixtures,
    ::testing::Values(
        FileCase{
            "cr_only.txt", {"CameraA 3000 23,5", "CameraB 4000 17,3"}, {"CameraA ", "CameraB "}},
        // LF CR is two breaks: the empty line between them ends the list.
        FileCase{"lf_cr.txt", {"CameraA 3000 23,5", "", "CameraB 4000 17,3"}, {"CameraA "}},
        FileCase{"nul_byte.txt", {"CameraA 3000 23,5", "CameraB 40"}, {"CameraA ", "CameraB "}},
        FileCase{"tab_without_blank.txt", {"CameraD\t3000 22,7"}, {"CameraD\t3000 "}},
        FileCase{"blank_then_tab.txt", {"CameraE \t3000 \t22,7"}, {"CameraE "}},
        // Codes 0..32 are trimmed around the line; 0x7F and bytes above 127 are text.
        FileCase{"control_chars.txt",
                 {"\x01\t  CameraC    4000   17,3  \x1f", "\xC9"
                                                          "clair 3000 23,5\x7f"},
                 {"CameraC ", "\xC9"
                              "clair "}},
        // A line of blanks and tabs is not empty: it gives an empty item and the list goes on.
        FileCase{"blank_line.txt",
                 {"CameraA 3000 23,5", "  \t ", "CameraB 4000 17,3"},
                 {"CameraA ", "", "CameraB "}},
        FileCase{
            "empty_third_line.txt",
            {"CameraA 3000 23,5", "CameraB 4000 17,3", "", "CameraC 5000 36", "CameraD 6000 24"},
            {"CameraA ", "CameraB "}},
        FileCase{"one_value.txt", {"CameraB 3000", "CameraX"}, {"CameraB ", ""}},
        FileCase{"empty.txt", {}, {}}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        // cr_only.txt -> CrOnly
        std::string name;
        // GoogleTest accepts only letters and digits as safe parts of a test name, so the
        // extension is dropped and each underscore becomes a capital on the next letter.
        bool upper = true;
        for (char ch : fs::path(info.param.file).stem().string()) {
            if (ch == '_') {
                upper = true;
                continue;
            }
            // std::toupper is undefined for negative values, which a plain char can hold, hence
            // the cast to unsigned char first.
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            upper = false;
        }
        return name;
    });

struct LineEndCase {
    std::string bytes;
    std::vector<std::string> rows;
};

TEST(CatalogueLineEnds, EachBreakEndsOneLine) {
    // CR LF counts as one break, while a lone CR or LF is a break of its own: "a\r\r\n" is a CR
    // and then a CR LF, giving "a" and an empty line. A break at the very end starts no further
    // line. The two cases with a NUL pass their length, since a plain literal would be cut at the
    // NUL; parsing stops there too, so "b" never becomes a row.
    const std::vector<LineEndCase> cases = {
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r", {"a", ""}},
        {"a\r\r\n", {"a", ""}},
        {"a\n\n\nb", {"a", "", "", "b"}},
        {std::string("\0a\nb", 4), {}},
        {std::string("a\r\0\nb", 5), {"a"}},
    };
    for (const LineEndCase& c : cases)
        EXPECT_EQ(ListsOf(ParseKatalog(c.bytes)).rows, c.rows)
            << "bytes: " << ::testing::PrintToString(c.bytes);
}

TEST(CatalogueLineEnds, LinesOfAnyLength) {
    // A name of 1,048,576 characters would be cut or split by a line buffer of ordinary size. The
    // short line after it shows that reading resumes at the right place.
    const std::string name(1 << 20, 'N');
    const std::string bytes = name + " 3000 23,5\r\nShort 1 1";
    const CatalogueLists lists = ListsOf(ParseKatalog(bytes));
    ASSERT_EQ(lists.rows.size(), 2u);
    EXPECT_EQ(lists.rows[0], name + " 3000 23,5");
    EXPECT_EQ(lists.items[0], name + " ");
    EXPECT_EQ(lists.items[1], "Short ");
}

// A temporary directory for files the tests create at run time.
class CatalogueFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "catalogue-test-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs a writable
        // buffer, and `pattern` holds the real directory only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static void ExpectOpenError(const fs::path& file) {
        try {
            LoadKameraListe(file);
            ADD_FAILURE() << "no error for " << file;
        } catch (const CatalogueOpenError& error) {
            // The literal is split after \xB6 because a hex escape takes every hex digit that
            // follows, and the "ff" of the next word would become part of it.
            EXPECT_EQ(std::string(error.what()), "Datei " + file.string() +
                                                     " kann nicht ge\xC3\xB6"
                                                     "ffnet werden");
        }
    }

    fs::path dir_;
};

TEST_F(CatalogueFiles, RegularFileIsPresentAndLoads) {
    const fs::path file = dir_ / "cameras.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file, std::ios::binary) << "CameraA 3000 23,5\r\n";
    EXPECT_TRUE(KatalogVorhanden(file));
    EXPECT_EQ(ListsOf(LoadKameraListe(file)).items, std::vector<std::string>{"CameraA "});
}

TEST_F(CatalogueFiles, MissingFileIsAbsentAndCannotBeOpened) {
    const fs::path file = dir_ / "cameras.txt";
    EXPECT_FALSE(KatalogVorhanden(file));
    ExpectOpenError(file);
}

TEST_F(CatalogueFiles, DirectoryIsAbsentAndCannotBeOpened) {
    const fs::path file = dir_ / "cameras.txt";
    // A folder under the catalogue's name counts as absent, unlike the FIFO below, which is
    // present yet fails to open.
    fs::create_directory(file);
    EXPECT_FALSE(KatalogVorhanden(file));
    ExpectOpenError(file);
}

// A FIFO with no writer would block a plain open or read for ever.
TEST_F(CatalogueFiles, FifoIsPresentButCannotBeOpened) {
    const fs::path file = dir_ / "cameras.txt";
    // Nothing opens the writing end, so the test finishes only if the loader refuses the FIFO
    // without waiting for data.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(KatalogVorhanden(file));
    ExpectOpenError(file);
}

TEST_F(CatalogueFiles, DeviceCannotBeOpened) {
    if (!fs::exists("/dev/zero"))
        GTEST_SKIP() << "no /dev/zero";
    // /dev/zero can be opened and never reaches an end, so the loader has to reject it by its
    // kind, not by a failed open.
    ExpectOpenError("/dev/zero");
}

} // namespace

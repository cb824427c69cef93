// Fuzz target for the camera catalogue. Input: one byte choosing the separators, then the bytes
// of a cameras.txt.
//
// ParseKameraListe and ParseKatalog (the compact form the window keeps) must split any bytes
// without failing; their rows and list texts are compared with a second, plain reading of the
// file written here. Then LoadKameradaten runs on every row of both forms (and on the indexes
// just outside the list) and must give the two field texts and the message that the plain
// reading expects.

#include "Field.h"
#include "FuzzSupport.h"
#include "Kameraliste.h"
#include "NumberText.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quorvex::fuzz::Fail;

bool IsSpaceOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string Trimmed(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsSpaceOrControl(s[begin]))
        ++begin;
    while (end > begin && IsSpaceOrControl(s[end - 1]))
        --end;
    return std::string(s.substr(begin, end - begin));
}

// Lines end at CR LF, LF or CR; a NUL ends the text; a final line break is optional.
std::vector<std::string> PlainRows(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> rows;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            rows.push_back(line);
            line.clear();
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty())
        rows.push_back(line);
    return rows;
}

std::vector<std::string> PlainItems(const std::vector<std::string>& rows) {
    std::vector<std::string> items;
    for (const std::string& row : rows) {
        if (row.empty())
            break;
        const std::string trimmed = Trimmed(row);
        const std::size_t blank = trimmed.find(' ');
        items.push_back(blank == std::string::npos ? "" : trimmed.substr(0, blank + 1));
    }
    return items;
}

struct PlainCamera {
    std::string imageWidth;
    std::string sensorWidth;
    bool incorrect = false;
};

PlainCamera PlainSplit(const std::string& row, const std::string& decimalSeparator) {
    PlainCamera camera;
    std::string s = Trimmed(row);
    if (const std::size_t blank = s.find(' '); blank != std::string::npos)
        s = Trimmed(s.substr(blank));
    const std::size_t blank = s.find(' ');
    camera.incorrect = blank == std::string::npos;
    if (!camera.incorrect) {
        camera.imageWidth = s.substr(0, blank);
        s = Trimmed(s.substr(blank));
    }
    if (decimalSeparator != ",") {
        for (std::size_t at; (at = s.find(',')) != std::string::npos;)
            s.replace(at, 1, decimalSeparator);
    }
    camera.sensorWidth = s;
    return camera;
}

class TextField : public quorvex::IField {
  public:
    std::string text = "unset";
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetColor(quorvex::TColor) override {}
    void SelectAll() override {}
    void SetFocus() override {}
};

class CountingMessages : public quorvex::IMessages {
  public:
    std::vector<std::string> shown;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned separators = 0;
    const std::string_view bytes = quorvex::fuzz::TakeSeparatorChoice(data, size, separators);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto pair = quorvex::fuzz::PairFor(separators);
    quorvex::SetSeparators(pair.decimal, pair.thousands);

    const quorvex::TKameraListe liste = quorvex::ParseKameraListe(bytes);

    std::vector<std::string> rows = liste.Rows;
    // A trailing empty row changes nothing the user sees; both readings may differ in it.
    const std::vector<std::string> plainRows = PlainRows(bytes);
    if (rows.size() == plainRows.size() + 1 && rows.back().empty())
        rows.pop_back();
    if (rows != plainRows)
        Fail("rows differ from the plain reading", input);
    if (liste.Items != PlainItems(plainRows))
        Fail("list texts differ from the plain reading", input);
    for (const std::string& item : liste.Items) {
        if (!item.empty() && (item.back() != ' ' || item.find(' ') != item.size() - 1))
            Fail("a list text that does not end in its one blank: \"" +
                     quorvex::fuzz::Escaped(item) + "\"",
                 input);
    }

    const quorvex::TKatalog katalog = quorvex::ParseKatalog(std::string(bytes));
    if (katalog.RowCount() != liste.Rows.size() || katalog.ItemCount() != liste.Items.size())
        Fail("the compact catalogue counts other rows or items than the row list", input);
    std::size_t visited = 0;
    katalog.ForEachRow([&](std::string_view row) {
        if (visited >= liste.Rows.size() || row != liste.Rows[visited])
            Fail("ForEachRow differs from the row list at row " + std::to_string(visited), input);
        ++visited;
    });
    if (visited != liste.Rows.size())
        Fail("ForEachRow visits " + std::to_string(visited) + " rows", input);
    for (std::size_t i = 0; i < liste.Rows.size(); ++i) {
        if (katalog.Row(i) != liste.Rows[i])
            Fail("compact row " + std::to_string(i) + " differs from the row list", input);
    }
    for (std::size_t i = 0; i < liste.Items.size(); ++i) {
        if (katalog.Item(i) != liste.Items[i])
            Fail("compact item " + std::to_string(i) + " differs from the list texts", input);
    }
    try {
        (void)katalog.Row(katalog.RowCount());
        Fail("a row past the end", input);
    } catch (const std::out_of_range&) {
    }

    const int count = static_cast<int>(liste.Rows.size());
    for (int index = -1; index <= count; ++index) {
        const std::string row = index >= 0 && index < count ? liste.Rows[index] : "";
        const PlainCamera expected = PlainSplit(row, pair.decimal);
        const std::string where =
            "row " + std::to_string(index) + " \"" + quorvex::fuzz::Escaped(row, 80) + "\": ";
        const std::vector<std::string> expectedMessages =
            expected.incorrect ? std::vector<std::string>{"camera.txt: incorrect data"}
                               : std::vector<std::string>{};
        for (int form = 0; form < 2; ++form) {
            TextField imageWidth, sensorWidth;
            CountingMessages messages;
            if (form == 0)
                quorvex::LoadKameradaten(liste.Rows, index, imageWidth, sensorWidth, messages);
            else
                quorvex::LoadKameradaten(katalog, index, imageWidth, sensorWidth, messages);
            const std::string how = form == 0 ? "row list, " : "compact, ";
            if (imageWidth.text != expected.imageWidth)
                Fail(how + where + "image width \"" + quorvex::fuzz::Escaped(imageWidth.text) +
                         "\"",
                     input);
            if (sensorWidth.text != expected.sensorWidth)
                Fail(how + where + "sensor width \"" + quorvex::fuzz::Escaped(sensorWidth.text) +
                         "\"",
                     input);
            if (messages.shown != expectedMessages)
                Fail(how + where + "wrong messages", input);
        }
    }
    return 0;
}

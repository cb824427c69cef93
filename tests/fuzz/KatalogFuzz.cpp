// Fuzz target for the camera catalogue. Input: one byte choosing the separators, then the bytes
// of a cameras.txt.
//
// ParseKatalog (the form the window keeps) must split any bytes without failing; its rows and
// list texts are compared with a plain reading of the file (PlainCatalogue.h). Then
// SplitCameraRow and LoadKameradaten run on every row (and on the indexes just outside the
// list) and must give the two field texts and the message that the plain reading expects; the
// row's name, list item and image width number must be the plain reading's too. A row composed
// from the row's name, image width and sensor width (as a derived camera's row is) must read
// back as those three.

#include "CameraRow.h"
#include "Field.h"
#include "FuzzSupport.h"
#include "Kameraliste.h"
#include "NumberText.h"
#include "PlainCatalogue.h"

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quorvex::fuzz::Fail;
using namespace quorvex::testing;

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

// The row's name the plain way: the trimmed row up to its first blank; none without a blank.
std::string PlainName(const std::string& row) {
    const std::string trimmed = Trimmed(row);
    const std::size_t blank = trimmed.find(' ');
    return blank == std::string::npos ? std::string() : trimmed.substr(0, blank);
}

// The image width's number the plain way: its leading digits; 0 without any, or beyond a long.
long PlainImageWidth(const std::string& text) {
    long width = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        if (width > (LONG_MAX - digit) / 10)
            return 0;
        width = width * 10 + digit;
    }
    return width;
}

// The sensor width text read as the calculator reads it; nullopt when it is no number.
std::optional<double> Millimetres(const std::string& text) {
    try {
        const double value = static_cast<double>(quorvex::ParseNumber(text));
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    } catch (const quorvex::ConversionError&) {
        return std::nullopt;
    }
}

// A derived camera's row: composed of the row's own parts, it reads back as them, with the
// sensor width to its two decimals. Sensor widths up to a kilometre, as no camera has bigger.
void CheckComposed(const std::string& name, long imageWidth, double sensorWidth,
                   const quorvex::fuzz::SeparatorPair& pair, const std::string& where,
                   std::string_view input) {
    if (name.empty() || !(sensorWidth > 0 && sensorWidth < 1e6))
        return;
    const std::string row = quorvex::ComposeCameraRow(name, imageWidth, sensorWidth);
    const std::string at = where + "composed \"" + quorvex::fuzz::Escaped(row, 80) + "\": ";
    if (quorvex::CameraRowName(row) != name)
        Fail(at + "another name", input);
    if (quorvex::CameraRowImageWidth(row) != imageWidth)
        Fail(at + "another image width", input);
    const quorvex::TCameraRowTexts split = quorvex::SplitCameraRow(row, pair.decimal);
    const std::optional<double> read = Millimetres(split.sensorWidth);
    if (!split.complete || !read || std::abs(*read - sensorWidth) > 0.005 + 1e-12 * sensorWidth)
        Fail(at + "another sensor width", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned separators = 0;
    const std::string_view bytes = quorvex::fuzz::TakeSeparatorChoice(data, size, separators);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto pair = quorvex::fuzz::PairFor(separators);
    quorvex::SetSeparators(pair.decimal, pair.thousands);

    const quorvex::TKatalog katalog = quorvex::ParseKatalog(std::string(bytes));
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < katalog.RowCount(); ++i)
        rows.emplace_back(katalog.Row(i));
    std::vector<std::string> items;
    for (std::size_t i = 0; i < katalog.ItemCount(); ++i)
        items.push_back(katalog.Item(i));

    // A trailing empty row changes nothing the user sees; both readings may differ in it.
    const std::vector<std::string> plainRows = PlainRows(bytes);
    if (rows.size() == plainRows.size() + 1 && rows.back().empty())
        rows.pop_back();
    if (rows != plainRows)
        Fail("rows differ from the plain reading", input);
    if (items != PlainItems(plainRows))
        Fail("list texts differ from the plain reading", input);
    for (const std::string& item : items) {
        if (!item.empty() && (item.back() != ' ' || item.find(' ') != item.size() - 1))
            Fail("a list text that does not end in its one blank: \"" +
                     quorvex::fuzz::Escaped(item) + "\"",
                 input);
    }
    try {
        (void)katalog.Row(katalog.RowCount());
        Fail("a row past the end", input);
    } catch (const std::out_of_range&) {
    }

    const int count = static_cast<int>(katalog.RowCount());
    for (int index = -1; index <= count; ++index) {
        const std::string row =
            index >= 0 && index < count ? std::string(katalog.Row(index)) : std::string();
        const PlainCamera expected = PlainSplit(row, pair.decimal);
        const std::string where =
            "row " + std::to_string(index) + " \"" + quorvex::fuzz::Escaped(row, 80) + "\": ";

        const quorvex::TCameraRowTexts split = quorvex::SplitCameraRow(row, pair.decimal);
        if (split.imageWidth != expected.imageWidth || split.sensorWidth != expected.sensorWidth ||
            split.complete == expected.incorrect)
            Fail(where + "split differs from the plain reading", input);

        if (std::string(quorvex::CameraRowName(row)) != PlainName(row))
            Fail(where + "name differs from the plain reading", input);
        const std::string item = quorvex::CameraRowItem(row);
        if (item != (PlainName(row).empty() ? "" : PlainName(row) + " "))
            Fail(where + "list item differs from the plain reading", input);
        const long widthNumber = quorvex::CameraRowImageWidth(row);
        if (widthNumber != PlainImageWidth(expected.imageWidth))
            Fail(where + "image width number " + std::to_string(widthNumber), input);
        if (const std::optional<double> sensor = Millimetres(expected.sensorWidth))
            CheckComposed(PlainName(row), widthNumber, *sensor, pair, where, input);

        TextField imageWidth, sensorWidth;
        CountingMessages messages;
        quorvex::LoadKameradaten(katalog, index, imageWidth, sensorWidth, messages);
        const std::vector<std::string> expectedMessages =
            expected.incorrect ? std::vector<std::string>{"camera.txt: incorrect data"}
                               : std::vector<std::string>{};
        if (imageWidth.text != expected.imageWidth)
            Fail(where + "image width \"" + quorvex::fuzz::Escaped(imageWidth.text) + "\"", input);
        if (sensorWidth.text != expected.sensorWidth)
            Fail(where + "sensor width \"" + quorvex::fuzz::Escaped(sensorWidth.text) + "\"",
                 input);
        if (messages.shown != expectedMessages)
            Fail(where + "wrong messages", input);
    }
    return 0;
}

// Fuzz target for FileNameText, FileNameBytes and LocalFileName, which hold the names of photos
// from the command line, a drop and a second start's hand-over. Input: the bytes of a name.
//
// Checks: every name comes back from its text as the same bytes, also through a file address
// that percent-encodes them; a name that is valid UTF-8 is read as that text; the text shown
// holds no surrogate without its other half and as many U+FFFD as the name has bytes that are
// not UTF-8 (each byte kept as U+DC80..U+DCFF).

#include "FileNameText.h"
#include "FuzzSupport.h"
#include "ShownText.h"

#include <QUrl>

#include <cstdint>
#include <string_view>

using quorvex::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const QByteArray bytes(input.data(), qsizetype(input.size()));
    const QString text = quorvex::FileNameText(bytes);
    if (quorvex::FileNameBytes(text) != bytes)
        Fail("the name's bytes changed on their way through its text", input);
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes && !utf8.contains(QChar::ReplacementCharacter) && text != utf8)
        Fail("a name in valid UTF-8 read as other text", input);

    qsizetype escaped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool pairedLow = i > 0 && text[i - 1].isHighSurrogate();
        if (unit >= 0xDC80 && unit <= 0xDCFF && !pairedLow)
            ++escaped;
    }
    const QString shown = quorvex::ShownText(text);
    qsizetype replaced = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QChar::ReplacementCharacter)
            ++replaced;
        if (shown[i].isHighSurrogate() && (i + 1 == shown.size() || !shown[i + 1].isLowSurrogate()))
            Fail("a high surrogate shown without its low one", input);
        if (shown[i].isLowSurrogate() && (i == 0 || !shown[i - 1].isHighSurrogate()))
            Fail("a low surrogate shown without its high one", input);
    }
    if (replaced < escaped)
        Fail("a byte that is not UTF-8 shown as something else than U+FFFD", input);

    // The same name as a drop's file address brings it, percent-encoded.
    const QByteArray path = "/" + bytes;
    const QUrl url = QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
    if (!url.isValid() || quorvex::FileNameBytes(quorvex::LocalFileName(url)) != path)
        Fail("a file address lost the name's bytes", input);
    return 0;
}

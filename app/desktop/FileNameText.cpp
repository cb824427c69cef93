// Bytes <-> text: valid UTF-8 decoded, every other byte kept as U+DC00 + byte.

#include "FileNameText.h"

#include <QDir>
#include <QUrl>

#include <climits>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace quorvex {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (Unicode's table of well-formed byte
// sequences: no overlong forms, no surrogates, nothing beyond U+10FFFF), or 0.
qsizetype SequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    unsigned char low = 0x80, high = 0xBF;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!IsContinuation(byte(at + i)))
            return 0;
    }
    return length;
}

} // namespace

QString FileNameText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = SequenceLength(bytes, at); length > 0) {
            text += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        } else {
            text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

QByteArray FileNameBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        bytes += QStringView(text).mid(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A low surrogate after a high one is half of a character, not an escaped byte.
        if (IsEscapedByte(unit) && (i == 0 || !text[i - 1].isHighSurrogate())) {
            flush(i);
            bytes += static_cast<char>(unit - kEscapeBase);
            runStart = i + 1;
        }
    }
    flush(text.size());
    return bytes;
}

QString LocalFileName(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    // toLocalFile() decodes the percent-encoded bytes as UTF-8, with U+FFFD for the others.
    if (!url.host().isEmpty())
        return url.toLocalFile(); // a network share's name, as Qt writes it
    return FileNameText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString AbsoluteFileName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/'))
        return QDir::cleanPath(name);
    char* folder = getcwd(nullptr, 0);
    const QString base = folder ? FileNameText(QByteArray(folder)) : QDir::currentPath();
    std::free(folder);
    return QDir::cleanPath(base + u'/' + name);
}

QString CanonicalFileName(const QString& name) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        realpath(FileNameBytes(name).constData(), nullptr), &std::free);
    return resolved ? FileNameText(QByteArray(resolved.get())) : AbsoluteFileName(name);
}

} // namespace quorvex

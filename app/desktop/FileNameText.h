#pragma once
// A file's name as the file system has it, held in a QString without loss. Linux names are
// bytes, most of them UTF-8; Qt's own conversions turn any other byte into U+FFFD, after which
// the file cannot be opened. Here each byte that is not part of valid UTF-8 becomes one of the
// lone surrogates U+DC80..U+DCFF, which no decoded text holds, and turns back into that byte
// when the name goes to the file system; ShownText shows it as U+FFFD.
//
// Data flow: the names of photos come in through the command line, a drop's file address and a
// second start's hand-over (FileNameText, LocalFileName), travel as QStrings through the
// opening, and reach open(2) and the hand-over's message as FileNameBytes.

#include <QByteArray>
#include <QString>

class QUrl;

namespace quorvex {

QString FileNameText(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& text);

// The local file a file address names, its percent-encoded bytes kept; empty for an address
// that is no local file.
QString LocalFileName(const QUrl& url);

// `name` made absolute against the current folder and cleaned ("." and ".." taken out) as text:
// QFileInfo's forms pass through Qt's own conversion, which loses the bytes kept here.
QString AbsoluteFileName(const QString& name);
// The file's one name with its links followed (realpath), or AbsoluteFileName when the file
// does not exist.
QString CanonicalFileName(const QString& name);

} // namespace quorvex

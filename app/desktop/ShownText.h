#pragma once
// Texts that come from outside (a photo's metadata, a file's name) shown as text: without the
// control characters that would break a line or the direction marks and overrides that would
// reorder it, so that a camera named with a line feed or a right-to-left override cannot draw
// a line of its own in a panel or a box.

#include <QString>

namespace quorvex {

enum class TLineFeeds { Removed, Kept };

// `text` without C0 and C1 controls (a tab becomes a space), DEL, the bidirectional embeddings,
// overrides, isolates and marks, and the line and paragraph separators, with U+FFFD for each
// byte of a file's name that is not UTF-8 (FileNameText.h); line feeds are kept where the text
// is several lines of the program's own (a box).
QString ShownText(const QString& text, TLineFeeds lineFeeds = TLineFeeds::Removed);

} // namespace quorvex

#pragma once
// Field and list texts between the calculator's bytes and the window's strings: bytes are shown
// as UTF-8 when they are valid UTF-8 and as Latin-1 otherwise, so no name ever shows
// replacement characters; texts read back from the window are UTF-8.

#include <QString>

#include <string>
#include <string_view>

namespace quorvex {

QString DecodeBytes(std::string_view bytes);
std::string EncodeText(const QString& text);

} // namespace quorvex

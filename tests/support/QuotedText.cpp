/*
 * Writes bytes as a double-quoted text and supplies the digit lookup for reading \xHH escapes
 * back. Each escape written here is one SplitLine accepts, so splitting a quoted text returns the
 * same bytes.
 */
#include "QuotedText.h"

namespace quorvex::test {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Quoted(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        default:
            // Testing the unsigned value keeps UTF-8 bytes from 0x80 up out of this branch even
            // where char is signed. Byte 0x1B gives digits 1 and 11, written \x1B.
            if (byte < 0x20 || byte == 0x7F) {
                quoted += "\\x";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 15];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

} // namespace quorvex::test

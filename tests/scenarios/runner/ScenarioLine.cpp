// Splitting scenario lines into words and quoting texts for reports.

#include "ScenarioLine.h"

#include <cstdio>

namespace quorvex::scenario {
namespace {

// Carriage return counts as a blank, so a line cut from a CR LF file yields the same words as one
// ending in LF alone.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

// Stops at the first malformed text. Words completed before it stay in the result, so check error
// before using words. A blank line gives neither words nor an error.
TSplitLine SplitLine(std::string_view line) {
    TSplitLine result;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i == line.size())
            return result;
        TWord word;
        // A quote opens a text only at the start of a word. Inside a bare word, quotes and
        // backslashes are ordinary characters: a"b stays as it is.
        if (line[i] != '"') {
            while (i < line.size() && !IsSpace(line[i]))
                word.text += line[i++];
            result.words.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word.text += c;
                continue;
            }
            // A backslash ending the line leaves closed false, so it is reported as a missing
            // closing quote.
            if (i == line.size())
                break;
            const char escape = line[i++];
            switch (escape) {
            case '"':
            case '\\':
                word.text += escape;
                break;
            case 't':
                word.text += '\t';
                break;
            case 'r':
                word.text += '\r';
                break;
            case 'n':
                word.text += '\n';
                break;
            case 'x': {
                // The bounds checks turn a digit beyond the line's end into -1, the same failure
                // as a wrong character. For \x4A the digits 4 and 10 give 4 * 16 + 10 = 74, the
                // byte of J.
                const int high = i < line.size() ? test::HexDigitValue(line[i]) : -1;
                const int low = i + 1 < line.size() ? test::HexDigitValue(line[i + 1]) : -1;
                if (high < 0 || low < 0) {
                    result.error = "\\x needs two hexadecimal digits";
                    return result;
                }
                word.text += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                result.error = std::string("unknown escape \\") + escape;
                return result;
            }
        }
        if (!closed) {
            result.error = "text without closing quote";
            return result;
        }
        // Refuses "a"b and "a""b" instead of joining the pieces or splitting them without a blank.
        if (i < line.size() && !IsSpace(line[i])) {
            result.error = "text followed directly by other characters";
            return result;
        }
        result.words.push_back(std::move(word));
    }
}

} // namespace quorvex::scenario

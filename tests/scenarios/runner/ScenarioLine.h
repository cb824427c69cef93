#pragma once
// One line of a scenario file split into words: bare words and double-quoted texts with the
// escapes \" \\ \t \r \n and \xHH (one byte). Texts are bytes, read as UTF-8.

#include "QuotedText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::scenario {

struct TWord {
    std::string text;
    bool quoted = false;
};

struct TSplitLine {
    std::vector<TWord> words;
    std::string error; // empty when the line was well formed
};

TSplitLine SplitLine(std::string_view line);

using test::Quoted;

} // namespace quorvex::scenario

#pragma once
// Texts in the test runners' reports, written the way their input files quote texts: in double
// quotes, with \" \\ \t \r \n and \xHH for the other control bytes, so a report line can be
// pasted back into a table or a scenario.

#include <string>
#include <string_view>

namespace quorvex::test {

std::string Quoted(std::string_view text);

// The value of a hexadecimal digit of a \xHH escape, or -1 for any other character.
int HexDigitValue(char c);

} // namespace quorvex::test

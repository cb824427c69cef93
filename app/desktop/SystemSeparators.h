#pragma once
// The user's decimal and thousands separators, taken from the system locale.

#include <QString>

#include <string>

namespace quorvex {

// A separator is the locale's text when that is exactly one character, else `fallback`.
std::string SeparatorOr(const QString& localeText, const char* fallback);

// Sets the number text separators from QLocale::system() ("." and "," where the locale's item
// is not a single character).
void ApplySystemSeparators();

} // namespace quorvex

// System locale -> the process-wide number text separators.

#include "SystemSeparators.h"

#include "NumberText.h"

#include <QLocale>

namespace quorvex {

std::string SeparatorOr(const QString& localeText, const char* fallback) {
    // Counted in code points, not UTF-16 units, so a surrogate pair is one character. The result
    // is UTF-8 and can take several bytes: U+00A0 gives two.
    if (localeText.toUcs4().size() == 1)
        return localeText.toStdString();
    return fallback;
}

void ApplySystemSeparators() {
    const QLocale locale = QLocale::system();
    SetSeparators(SeparatorOr(locale.decimalPoint(), "."),
                  SeparatorOr(locale.groupSeparator(), ","));
}

} // namespace quorvex

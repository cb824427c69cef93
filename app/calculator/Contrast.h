#pragma once
// Readable text on the window's colours, judged by the contrast ratio of the Web Content
// Accessibility Guidelines: (L1 + 0.05) / (L2 + 0.05) of the two colours' relative luminances.
// The fields keep their background colours whatever the desktop theme; only the text colour on
// them and the links' blue adapt, so that dark themes stay readable.

#include <QColor>

namespace quorvex {

// The least contrast ratio for normal text.
constexpr double kReadableContrast = 4.5;

double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// `preferred` when it is readable on `background`, else black or white, whichever contrasts
// more.
QColor ReadableTextOn(const QColor& background, const QColor& preferred);

// Pure blue where it is readable on the window's background (light windows); on dark windows
// the blue lightened just enough to be readable.
QColor LinkColourOn(const QColor& window);

// Whether two backgrounds differ enough in a colour channel to be told apart at a glance.
bool TellApart(const QColor& a, const QColor& b);

} // namespace quorvex

// Number formatting through QLocale, so that the decimal and group separators, and the minus
// sign, are the user's.

#include "MeasureText.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct TMeasureTextTexts {
    Q_DECLARE_TR_FUNCTIONS(MeasureText)
};

} // namespace

QString MeasureStatusText(const std::optional<QLineF>& line, const QLocale& locale) {
    if (!line || line->length() == 0)
        return TMeasureTextTexts::tr("Drag across the object to measure it.");
    const double length = line->length();
    const double dx = line->dx(), dy = line->dy();
    // Image y grows downwards; a protractor's angle grows counter-clockwise.
    const double angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    const double percent = 100 / length;
    return TMeasureTextTexts::tr(
               "Length %1 px   \u0394x %2   \u0394y %3   Angle %4\u00B0   ±1 px = ±%5 %")
        .arg(locale.toString(length, 'f', 1), locale.toString(dx, 'f', 1),
             locale.toString(dy, 'f', 1), locale.toString(angle, 'f', 1),
             locale.toString(percent, 'f', percent < 10 ? 2 : 1));
}

} // namespace quorvex

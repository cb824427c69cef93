// Number formatting through QLocale, so that the decimal and group separators, and the minus
// sign, are the user's.

#include "MeasureText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("MeasureText", text);
}

// Enough decimals for three significant digits of `value`, so that small objects keep their
// centimetres.
int DecimalsFor(double value) {
    return std::clamp(2 - int(std::floor(std::log10(value))), 0, 6);
}

} // namespace

QString MeasureStatusText(const std::optional<QLineF>& line, const QLocale& locale) {
    if (!line || line->length() == 0)
        return Tr("Drag across the object to measure it.");
    const double length = line->length();
    const double dx = line->dx(), dy = line->dy();
    // Image y grows downwards; a protractor's angle grows counter-clockwise.
    const double angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    const double percent = 100 / length;
    return Tr("Length %1 px   \u0394x %2   \u0394y %3   Angle %4\u00B0   \u00B11 px = \u00B1%5 %")
        .arg(locale.toString(length, 'f', 1), locale.toString(dx, 'f', 1),
             locale.toString(dy, 'f', 1), locale.toString(angle, 'f', 1),
             locale.toString(percent, 'f', percent < 10 ? 2 : 1));
}

QString PixelSlipLine(const TPixelSlip& slip, const QLocale& locale) {
    if (slip.result == TPixelRuleResult::Nothing)
        return {};
    const QString what =
        slip.result == TPixelRuleResult::Distance ? Tr("distance") : Tr("real size");
    // The range takes the value's decimals, so that the three numbers line up.
    const int decimals = DecimalsFor(slip.value);
    auto metres = [&](double v) { return locale.toString(v, 'f', decimals); };
    QString line = Tr("%1 %2 m").arg(what, metres(slip.value));
    if (slip.low && slip.high)
        line += Tr(" (%1\u2013%2 m for \u00B11 px)").arg(metres(*slip.low), metres(*slip.high));
    return line;
}

} // namespace quorvex

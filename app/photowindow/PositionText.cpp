// Numbers to the user's locale, one decimal for image pixels (ends keep fractions of a pixel).

#include "PositionText.h"

#include <cmath>

namespace quorvex {
namespace {

QString Pixels(double value, QLocale locale) {
    // Coordinates read better without thousands separators: 1641.7, not 1,641.7.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}

QString Point(QPointF p, const QLocale& locale) {
    return Pixels(p.x(), locale) + QStringLiteral(", ") + Pixels(p.y(), locale);
}

} // namespace

QString ZoomText(double devicePixelsPerImagePixel, const QLocale& locale) {
    const double percent = devicePixelsPerImagePixel * 100;
    // Below 10 % one decimal, so that a large photo fitted does not show 0 %.
    return locale.toString(percent, 'f', percent < 10 ? 1 : 0) + QStringLiteral(" %");
}

QString PositionText(const std::optional<QPointF>& cursor, const std::optional<QLineF>& ends,
                     const QLocale& locale) {
    if (ends)
        return QStringLiteral("start %1   end %2")
            .arg(Point(ends->p1(), locale), Point(ends->p2(), locale));
    if (cursor)
        return QStringLiteral("x %1   y %2")
            .arg(Pixels(cursor->x(), locale), Pixels(cursor->y(), locale));
    return {};
}

} // namespace quorvex

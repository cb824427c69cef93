#pragma once
// The photo window's position texts: the zoom in percent, the image point under the cursor,
// and both line ends while one is dragged or moved with the keys.

#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <optional>

namespace quorvex {

// "100 %": device pixels per image pixel, as the key 1 sets it.
QString ZoomText(double devicePixelsPerImagePixel, const QLocale& locale);

// "x 1203.5  y 880.0" for the cursor over the photo; with `ends` given (a drag or the keys at
// work) "start 10.0, 20.0  end 300.0, 40.0" instead; empty with neither.
QString PositionText(const std::optional<QPointF>& cursor, const std::optional<QLineF>& ends,
                     const QLocale& locale);

} // namespace quorvex

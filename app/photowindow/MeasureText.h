#pragma once
// The texts the photo window shows about a measurement, in the user's locale.
//
// Data flow: the window formats the line from TMeasureView into its status line; the result
// line's text is ResultText.h's.

#include <QLineF>
#include <QLocale>
#include <QString>

#include <optional>

namespace quorvex {

// "Length 123.4 px   Δx 100.0   Δy −72.3   Angle 35.9°   ±1 px = ±0.81 %", or a hint to drag.
// The angle is counter-clockwise from the image's horizontal, as on a protractor.
QString MeasureStatusText(const std::optional<QLineF>& line, const QLocale& locale);

} // namespace quorvex

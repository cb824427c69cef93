#pragma once
// The texts the photo window shows about a measurement, in the user's locale.
//
// Data flow: the window formats the line from TMeasureView into its status line, and the
// integration formats the calculator's one-pixel range (PixelSlip.h) into the panel's result
// line.

#include "PixelSlip.h"

#include <QLineF>
#include <QLocale>
#include <QString>

#include <optional>

namespace quorvex {

// "Length 123.4 px   Δx 100.0   Δy −72.3   Angle 35.9°   ±1 px = ±0.81 %", or a hint to drag.
// The angle is counter-clockwise from the image's horizontal, as on a protractor.
QString MeasureStatusText(const std::optional<QLineF>& line, const QLocale& locale);

// "distance 8.58 m (8.43–8.73 m for ±1 px)" or "real size 1.80 m (…)", with three significant
// digits at least; without the bracket when there is no range; empty when nothing was derived.
QString PixelSlipLine(const TPixelSlip& slip, const QLocale& locale);

} // namespace quorvex

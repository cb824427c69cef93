#pragma once
// The photo window's result line: what Enter computes for the line drawn, in the user's locale.
//
// Data flow: the owner previews the measurement (Measuring.h) whenever the line, the mode or a
// calculator field changes, and shows the text made here: the number Enter puts into the
// calculator, in its geometry; where the calculator's formula is off exact geometry by more
// than the one-pixel range, the text says so and the window offers exact geometry.

#include "Measuring.h"

#include <QLocale>
#include <QString>

namespace quorvex {

struct TResultText {
    // "size (distance known): 1.455 m (1.454–1.457 m for ±1 px; 1.123–2.104 m if the object
    // stands anywhere in the sharp zone 2.74–5.05 m)", and a second line when the calculator's
    // formula is off; or what to type first.
    QString line;
    bool offerExact = false;
};

TResultText MeasurementResultText(const TMeasurement& measurement, const QLocale& locale);

// The size across the distance's spread: "0.448–0.836 m if the object stands anywhere in the
// sharp zone 2.74–5.05 m", or that a typed distance's accuracy is the user's; empty when the
// spread gives no size.
QString SpreadText(const TSizeSpread& spread, const QLocale& locale);

} // namespace quorvex

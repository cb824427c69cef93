// Contrast ratios and the text and link colours chosen by them.

#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& background, const QColor& preferred) {
    if (ContrastRatio(preferred, background) >= kReadableContrast)
        return preferred;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor LinkColourOn(const QColor& window) {
    QColor blue(0, 0, 255);
    // Mixing in white keeps the hue; the steps are fine enough to stop near the threshold.
    for (int white = 0; white <= 255 && ContrastRatio(blue, window) < kReadableContrast; white += 5)
        blue = QColor(white, white, 255);
    return blue;
}

bool TellApart(const QColor& a, const QColor& b) {
    // Hue counts as much as brightness here (white and the pale tooltip yellow differ in blue
    // only), so the channels are compared rather than the luminances.
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const int difference = std::max({std::abs(x.red() - y.red()), std::abs(x.green() - y.green()),
                                     std::abs(x.blue() - y.blue())});
    return difference >= 24;
}

} // namespace quorvex

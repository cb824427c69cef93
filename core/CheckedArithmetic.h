#pragma once
// Extended-precision arithmetic that raises ArithmeticFault instead of giving an infinity or a
// NaN, shared by the formulas of Messwerte.cpp and ExactGeometry.cpp.
//
// Faults are detected by explicit tests on every division and on every result rather than by
// floating-point exception flags: the flags depend on the compiler keeping the operations in
// source order around the flag reads, which GCC does not promise.

#include "Messwerte.h"

#include <cmath>

namespace quorvex::checked {

using Ext = long double;

inline Ext Checked(Ext value) {
    if (!std::isfinite(value))
        throw ArithmeticFault("Floating point overflow");
    return value;
}

inline Ext Mul(Ext a, Ext b) {
    return Checked(a * b);
}
inline Ext Sub(Ext a, Ext b) {
    return Checked(a - b);
}
inline Ext Add(Ext a, Ext b) {
    return Checked(a + b);
}

inline Ext Div(Ext a, Ext b) {
    if (b == 0)
        throw ArithmeticFault(a == 0 ? "Invalid floating point operation"
                                     : "Floating point division by zero");
    return Checked(a / b);
}

// Rounds to double on the way into a quantity; a value beyond the double range faults and
// leaves the quantity as it was.
inline void Store(double& quantity, Ext value) {
    const double rounded = static_cast<double>(value);
    if (!std::isfinite(rounded))
        throw ArithmeticFault("Floating point overflow");
    quantity = rounded;
}

} // namespace quorvex::checked

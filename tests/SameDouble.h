// SPDX-License-Identifier: MIT
// Doubles equal as stored: NaN matches NaN, and the sign of a zero counts.
#pragma once

#include <cmath>

inline bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

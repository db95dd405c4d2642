// SPDX-License-Identifier: MIT
#include "Muvelet.h"

#include <cmath>

#include "sysutils.h"

// Out of line so the vtable has one home.
Muvelet::~Muvelet() = default;

double Muvelet::InRange(double result)
{
    if (!std::isfinite(result))
        throw EOverflow("Túl nagy szám");
    return result;
}

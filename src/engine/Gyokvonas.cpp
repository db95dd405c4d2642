// SPDX-License-Identifier: MIT
#include "Gyokvonas.h"

#include <cmath>

#include "Szamologep.h"

double Gyokvonas::Evaluate()
{
    return std::sqrt(registers->First());
}

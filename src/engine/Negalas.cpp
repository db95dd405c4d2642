// SPDX-License-Identifier: MIT
#include "Negalas.h"

#include "Szamologep.h"

// Needs no InRange: a sign change cannot overflow. 0 becomes -0.
double Negalas::Evaluate()
{
    return registers->First() * (-1);
}

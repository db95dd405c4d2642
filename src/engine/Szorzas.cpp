// SPDX-License-Identifier: MIT
#include "Szorzas.h"

#include "Szamologep.h"

// 1e200 * 1e200 exceeds the largest double, so InRange raises EOverflow.
double Szorzas::Evaluate()
{
    return InRange(registers->First() * registers->Second());
}

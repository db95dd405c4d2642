// SPDX-License-Identifier: MIT
#include "Plusz.h"

#include "Szamologep.h"

// 1e308 + 1e308 exceeds the largest double, so InRange raises EOverflow.
double Plusz::Evaluate()
{
    return InRange(registers->First() + registers->Second());
}

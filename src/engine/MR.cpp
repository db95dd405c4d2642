// SPDX-License-Identifier: MIT
#include "MR.h"

#include "Szamologep.h"

// Memory that was never stored to reads as 0.
double MR::Evaluate()
{
    return registers->Memory();
}

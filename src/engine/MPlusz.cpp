// SPDX-License-Identifier: MIT
#include "MPlusz.h"

#include "Szamologep.h"

double MPlusz::Evaluate()
{
    const double value = registers->Current();
    registers->AddToMemory(value);
    return value;
}

// SPDX-License-Identifier: MIT
#include "MPlusz.h"

#include "Szamologep.h"

double MPlusz::Evaluate()
{
    const double value = registers->Current();
    InRange(value + registers->Memory());  // a sum beyond the largest double leaves the memory as it was
    registers->AddToMemory(value);
    return value;
}

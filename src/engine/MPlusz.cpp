// SPDX-License-Identifier: MIT
#include "MPlusz.h"

#include "Decimal.h"
#include "Szamologep.h"

double MPlusz::Evaluate()
{
    const double value = registers->Current();
    InRange(DecimalSum(value, registers->Memory()));  // a sum beyond the largest double leaves the memory as it was
    registers->AddToMemory(value);
    return value;
}

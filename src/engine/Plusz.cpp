// SPDX-License-Identifier: MIT
#include "Plusz.h"

#include "Decimal.h"
#include "Szamologep.h"

// Adds the operands as decimals, so 0,1 + 0,2 gives 0,3.
double Plusz::Evaluate()
{
    return InRange(DecimalSum(registers->First(), registers->Second()));
}

// SPDX-License-Identifier: MIT
#include "Minusz.h"

#include "Decimal.h"
#include "Szamologep.h"

// Subtracts Second from First; -1E308 minus 1E308 raises EOverflow.
double Minusz::Evaluate()
{
    return InRange(DecimalDifference(registers->First(), registers->Second()));
}

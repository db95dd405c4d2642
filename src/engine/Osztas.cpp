// SPDX-License-Identifier: MIT
#include "Osztas.h"

#include "Decimal.h"
#include "Szamologep.h"
#include "sysutils.h"

// Divides First by Second; 1E308 / 0,1 raises EOverflow.
double Osztas::Evaluate()
{
    const double dividend = registers->First();
    const double divisor = registers->Second();
    // Must come before the quotient: GMP's rationals cannot divide by zero.
    if (divisor == 0)  // true for -0 as well
        throw EZeroDivide("A nulla nem lehet osztó");
    return InRange(DecimalQuotient(dividend, divisor));
}

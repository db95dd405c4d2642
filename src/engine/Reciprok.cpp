// SPDX-License-Identifier: MIT
#include "Reciprok.h"

#include "Decimal.h"
#include "Szamologep.h"
#include "sysutils.h"

double Reciprok::Evaluate()
{
    const double x = registers->First();
    if (x == 0)  // true for -0 as well
        throw EZeroDivide("A nulla nem lehet osztó");
    return InRange(DecimalQuotient(1, x));  // the reciprocal of the smallest numbers is beyond the largest
}

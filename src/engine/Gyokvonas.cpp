// SPDX-License-Identifier: MIT
#include "Gyokvonas.h"

#include "Decimal.h"
#include "Szamologep.h"
#include "sysutils.h"

double Gyokvonas::Evaluate()
{
    const double x = registers->First();
    if (x < 0)  // -0 is no negative number: its root is -0
        throw EInvalidOp("Negatív számnak nincs négyzetgyöke");
    return DecimalSquareRoot(x);
}

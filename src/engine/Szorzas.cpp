// SPDX-License-Identifier: MIT
#include "Szorzas.h"

#include "Decimal.h"
#include "Szamologep.h"

// Multiplies the two registers with DecimalProduct, then returns what InRange makes of it.
double Szorzas::Evaluate()
{
    return InRange(DecimalProduct(registers->First(), registers->Second()));
}

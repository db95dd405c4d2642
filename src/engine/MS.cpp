// SPDX-License-Identifier: MIT
#include "MS.h"

#include "Szamologep.h"

// Storing 0 counts too: MemoryUsed() turns true even then.
double MS::Evaluate()
{
    const double value = registers->Current();
    registers->StoreMemory(value);
    return value;
}

// SPDX-License-Identifier: MIT
#include "MC.h"

#include "Szamologep.h"

// The result is 0, and MemoryUsed() is false from here on.
double MC::Evaluate()
{
    return registers->ClearMemory();
}

// SPDX-License-Identifier: MIT
#include "Reciprok.h"

#include "Szamologep.h"

double Reciprok::Evaluate()
{
    return 1 / registers->First();
}

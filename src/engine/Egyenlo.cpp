// SPDX-License-Identifier: MIT
#include "Egyenlo.h"

#include "Szamologep.h"

// The pending operation is never equals itself, so this cannot recurse.
double Egyenlo::Evaluate()
{
    Muvelet* pending = registers->Pending();
    return pending ? pending->Evaluate() : registers->Current();
}

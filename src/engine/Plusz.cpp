// SPDX-License-Identifier: MIT
#include "Plusz.h"

#include "Szamologep.h"

double Plusz::Evaluate()
{
    return registers->First() + registers->Second();
}

// SPDX-License-Identifier: MIT
#include "Minusz.h"

#include "Szamologep.h"

double Minusz::Evaluate()
{
    return registers->First() - registers->Second();
}

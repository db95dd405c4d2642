// SPDX-License-Identifier: MIT
#include "Minusz.h"

#include "Szamologep.h"

// With 5 as First() and 8 as Second() the result is -3.
double Minusz::Evaluate()
{
    return InRange(registers->First() - registers->Second());
}

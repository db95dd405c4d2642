// SPDX-License-Identifier: MIT
// Subtraction of the second operand from the first.
#pragma once

#include "Muvelet.h"

class Minusz : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

// SPDX-License-Identifier: MIT
// Division of the first operand by the second; a zero divisor is an error.
#pragma once

#include "Muvelet.h"

class Osztas : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

// SPDX-License-Identifier: MIT
// Addition of the two operands.
#pragma once

#include "Muvelet.h"

class Plusz : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

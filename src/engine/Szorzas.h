// SPDX-License-Identifier: MIT
// Multiplication of the two operands.
#pragma once

#include "Muvelet.h"

class Szorzas : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

// SPDX-License-Identifier: MIT
// Reciprocal of the first operand (INF for zero).
#pragma once

#include "Muvelet.h"

class Reciprok : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

// SPDX-License-Identifier: MIT
// Square root of the first operand (NAN for a negative one).
#pragma once

#include "Muvelet.h"

class Gyokvonas : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

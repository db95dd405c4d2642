// SPDX-License-Identifier: MIT
// Sign change of the first operand.
#pragma once

#include "Muvelet.h"

class Negalas : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

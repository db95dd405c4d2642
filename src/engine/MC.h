// SPDX-License-Identifier: MIT
// Memory clear.
#pragma once

#include "Muvelet.h"

class MC : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

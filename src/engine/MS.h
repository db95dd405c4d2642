// SPDX-License-Identifier: MIT
// Memory store: the current number goes into memory.
#pragma once

#include "Muvelet.h"

class MS : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

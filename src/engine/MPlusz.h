// SPDX-License-Identifier: MIT
// Memory add: the current number is added to memory, and stays the result.
#pragma once

#include "Muvelet.h"

class MPlusz : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

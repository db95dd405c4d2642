// SPDX-License-Identifier: MIT
// Memory recall.
#pragma once

#include "Muvelet.h"

class MR : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

// SPDX-License-Identifier: MIT
// Evaluates the pending operation; with none pending the current number stands.
#pragma once

#include "Muvelet.h"

class Egyenlo : public Muvelet {
public:
    using Muvelet::Muvelet;
    double Evaluate() override;
};

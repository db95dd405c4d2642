// SPDX-License-Identifier: MIT
#include "Muvelet.h"

// Out of line so the vtable has one home.
Muvelet::~Muvelet() = default;

// SPDX-License-Identifier: MIT
// The calculator's registers. Operations only read and write fields; what a
// value means is decided by the key dispatcher and the operation classes.
#pragma once

#include "Decimal.h"

class Muvelet;

class Szamologep {
public:
    void SetFirst(double v)
    {
        first = v;
        current = v;
    }
    void SetSecond(double v)
    {
        second = v;
        current = v;
    }
    double First() const { return first; }
    double Second() const { return second; }
    double Current() const { return current; }
    double Memory() const { return memory; }
    // Something was stored in or added to memory since it was last cleared.
    bool MemoryUsed() const { return memoryUsed; }

    void StoreMemory(double v)
    {
        memory = v;
        memoryUsed = true;
    }
    void AddToMemory(double v)
    {
        memory = DecimalSum(v, memory);
        memoryUsed = true;
    }
    double ClearMemory()
    {
        memory = 0;
        memoryUsed = false;
        return 0;
    }

    void SetPending(Muvelet* operation) { pending = operation; }
    Muvelet* Pending() const { return pending; }

    void SetCommaMode(bool on) { commaMode = on; }
    bool CommaMode() const { return commaMode; }

private:
    double first = 0;
    double second = 0;
    double memory = 0;
    double current = 0;  // whichever of first and second was stored last
    bool memoryUsed = false;
    Muvelet* pending = nullptr;  // not owned; never the equals operation
    bool commaMode = false;
};

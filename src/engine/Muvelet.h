// SPDX-License-Identifier: MIT
// One operator key's operation, computed from the shared registers.
#pragma once

class Szamologep;

class Muvelet {
public:
    explicit Muvelet(Szamologep* registers) : registers(registers) { }
    virtual ~Muvelet();
    Muvelet(const Muvelet&) = delete;
    Muvelet& operator=(const Muvelet&) = delete;

    virtual double Evaluate() = 0;

    // A computed value as the calculator may hold it: one beyond the largest
    // double raises EOverflow, so no infinity is ever stored or shown.
    static double InRange(double result);

protected:
    Szamologep* const registers;  // not owned
};

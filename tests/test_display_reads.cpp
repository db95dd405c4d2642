// SPDX-License-Identifier: MIT
// A key press reads the display's text once and writes it back once. The
// window's reads of the display are counted where the program calls
// TMemo::Text, which this binary wraps at link time.
#include <string>

#include "FormFixture.h"

namespace {

int reads = 0;

}  // namespace

// The linker sends the window's calls of TMemo::Text() here (--wrap).
std::string RealText(const TMemo* memo) asm("__real__ZNK5TMemo4TextB5cxx11Ev");
std::string CountedText(const TMemo* memo) asm("__wrap__ZNK5TMemo4TextB5cxx11Ev");
std::string CountedText(const TMemo* memo)
{
    ++reads;
    return RealText(memo);
}

namespace {

TEST_F(FormFixture, EveryKeyReadsTheDisplayOnce)
{
    Press("1 2 , 5 + 7");
    for (const char* caption :
        {"8", "Backspace", ",", "3", "+/-", "=", "sqrt", "MS", "CE", "MR", "*", "%", "1/x", "-", "C", "M+", "MC"}) {
        reads = 0;
        Click(Key(caption));
        EXPECT_EQ(reads, 1) << caption;
    }
}

}  // namespace

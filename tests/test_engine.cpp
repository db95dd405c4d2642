// SPDX-License-Identifier: MIT
// The registers and the twelve operations, without any window.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Egyenlo.h"
#include "Gyokvonas.h"
#include "MC.h"
#include "MPlusz.h"
#include "MR.h"
#include "MS.h"
#include "Minusz.h"
#include "Negalas.h"
#include "Osztas.h"
#include "Plusz.h"
#include "Reciprok.h"
#include "SameDouble.h"
#include "Szamologep.h"
#include "Szorzas.h"
#include "sysutils.h"

namespace {

// Copies what the registers report at one moment, so that a test can take one copy before an
// operation and another after it and require the two to match. The pending operation is kept as a
// bare pointer: it is compared by identity and never followed.
struct Snapshot {
    double first, second, memory, current;
    bool commaMode;
    Muvelet* pending;

    explicit Snapshot(const Szamologep& r)
        : first(r.First()), second(r.Second()), memory(r.Memory()), current(r.Current()), commaMode(r.CommaMode()),
          pending(r.Pending())
    {
    }

    // The doubles go through SameDouble because under plain == a change from 0.0 to -0.0 would
    // pass unseen and a NaN would differ from itself.
    bool operator==(const Snapshot& o) const
    {
        return SameDouble(first, o.first) && SameDouble(second, o.second) && SameDouble(memory, o.memory) &&
            SameDouble(current, o.current) && commaMode == o.commaMode && pending == o.pending;
    }
};

TEST(Szamologep, StartsEmpty)
{
    Szamologep r;
    EXPECT_EQ(r.First(), 0);
    EXPECT_EQ(r.Second(), 0);
    EXPECT_EQ(r.Current(), 0);
    EXPECT_EQ(r.Memory(), 0);
    EXPECT_FALSE(r.CommaMode());
    EXPECT_EQ(r.Pending(), nullptr);
}

TEST(Szamologep, CurrentFollowsWhicheverOperandWasStoredLast)
{
    Szamologep r;
    r.SetFirst(7);
    EXPECT_EQ(r.Current(), 7);
    r.SetSecond(5);
    EXPECT_EQ(r.Current(), 5);
    r.SetFirst(-2);
    EXPECT_EQ(r.Current(), -2);
    // Storing the first operand again moves only what Current reads; the 5 in the second register
    // has to survive it.
    EXPECT_EQ(r.Second(), 5);
}

// Gives each operation class a maker of one and the same signature, so that a table row can hold
// Make<Plusz> or Make<Osztas> as a plain function pointer. The operation gets the caller's
// register pointer, so the registers are declared before it in each loop and outlive it.
template <class Operation> std::unique_ptr<Muvelet> Make(Szamologep* registers)
{
    return std::make_unique<Operation>(registers);
}

// Each arithmetic operation returns a value and leaves every register alone.
TEST(Muvelet, ArithmeticReturnsAndWritesNothing)
{
    struct Case {
        const char* name;
        // A maker rather than a finished operation, since the registers it works on are created
        // afresh for each row inside the loop.
        std::unique_ptr<Muvelet> (*make)(Szamologep*);
        double first, second, expected;
    };
    // Rows for operations on one number put 100 in the second register, so a result that used the
    // wrong operand would show: 1/4 must give 0.25, not 0.01.
    const Case cases[] = {
        {.name = "7+5", .make = Make<Plusz>, .first = 7, .second = 5, .expected = 12},
        {.name = "7-5", .make = Make<Minusz>, .first = 7, .second = 5, .expected = 2},
        {.name = "7*5", .make = Make<Szorzas>, .first = 7, .second = 5, .expected = 35},
        {.name = "10/4", .make = Make<Osztas>, .first = 10, .second = 4, .expected = 2.5},
        {.name = "sqrt 9 ignores second", .make = Make<Gyokvonas>, .first = 9, .second = 100, .expected = 3},
        {.name = "1/4", .make = Make<Reciprok>, .first = 4, .second = 100, .expected = 0.25},
        {.name = "negate 3", .make = Make<Negalas>, .first = 3, .second = 100, .expected = -3},
        {.name = "sqrt -0 is -0", .make = Make<Gyokvonas>, .first = -0.0, .second = 0, .expected = -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Szamologep r;
        r.SetFirst(c.first);
        r.SetSecond(c.second);
        // A memory other than zero makes an operation that clears it, or adds to it, visible in
        // the comparison below.
        r.StoreMemory(42);
        // Taken before the operation is made, so the comparison covers its constructor as well as
        // Evaluate.
        const Snapshot before(r);
        auto op = c.make(&r);
        // Exact comparison is enough here, because results such as 2.5 and 0.25 have exact binary
        // forms.
        EXPECT_EQ(op->Evaluate(), c.expected);
        EXPECT_TRUE(Snapshot(r) == before);
    }
}

TEST(Negalas, ZeroGivesNegativeZero)
{
    Szamologep r;
    r.SetFirst(0);
    const double negatedZero = Negalas(&r).Evaluate();
    EXPECT_EQ(negatedZero, 0);
    // The sign needs its own check: -0.0 == 0 is true, so the line above would pass for a positive
    // zero too.
    EXPECT_TRUE(std::signbit(negatedZero));
}

// No operation yields an infinity or NaN: where there is no finite result it
// raises the error whose message the window shows, before any write.
TEST(Muvelet, NoFiniteResultRaisesItsMessageBeforeAnyWrite)
{
    struct Case {
        const char* name;
        std::unique_ptr<Muvelet> (*make)(Szamologep*);
        double first, second, memory;
        const char* message;
    };
    const char* const zero = "A nulla nem lehet osztó";
    const char* const root = "Negatív számnak nincs négyzetgyöke";
    const char* const large = "Túl nagy szám";
    // All operands are finite, so the fault lies in the result. 1e308 + 1e308 would be 2e308,
    // above the largest double of about 1.8e308, and 1 / 5e-324 would be about 2e323. Overflow
    // below the lowest double, as in -1e308 - 1e308, gives the same message.
    const Case cases[] = {
        {.name = "1/0", .make = Make<Reciprok>, .first = 0, .second = 5, .memory = 0, .message = zero},
        {.name = "1/-0", .make = Make<Reciprok>, .first = -0.0, .second = 5, .memory = 0, .message = zero},
        {.name = "sqrt -4", .make = Make<Gyokvonas>, .first = -4, .second = 0, .memory = 0, .message = root},
        {.name = "sqrt -1E-300", .make = Make<Gyokvonas>, .first = -1e-300, .second = 0, .memory = 0, .message = root},
        {.name = "1E308+1E308", .make = Make<Plusz>, .first = 1e308, .second = 1e308, .memory = 0, .message = large},
        {.name = "-1E308-1E308", .make = Make<Minusz>, .first = -1e308, .second = 1e308, .memory = 0, .message = large},
        {.name = "1E300*1E300", .make = Make<Szorzas>, .first = 1e300, .second = -1e300, .memory = 0, .message = large},
        {.name = "1E300/1E-300", .make = Make<Osztas>, .first = 1e300, .second = 1e-300, .memory = 0, .message = large},
        {.name = "1/5E-324", .make = Make<Reciprok>, .first = 5e-324, .second = 0, .memory = 0, .message = large},
        // the second operand is current: M+ adds it to the memory
        {.name = "M+ 1E308", .make = Make<MPlusz>, .first = 0, .second = 1e308, .memory = 1e308, .message = large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Szamologep r;
        r.SetFirst(c.first);
        // Stored last so that the second operand is current; the M+ row relies on this, as its
        // 1e308 must be what is added to the memory's 1e308.
        r.SetSecond(c.second);
        r.StoreMemory(c.memory);
        const Snapshot before(r);
        auto op = c.make(&r);
        try {
            op->Evaluate();
            // Reached only when Evaluate returned. It records the failure and lets the loop go on
            // to the remaining rows.
            ADD_FAILURE() << "no error";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message, c.message);
        }
        // Stands after the try block so that the registers are compared whether or not the error
        // came.
        EXPECT_TRUE(Snapshot(r) == before);
    }
}

TEST(Muvelet, TheLargestDoubleIsAResult)
{
    // The greatest finite double. Its neighbour below is about 2e292 away, so adding 1 rounds back
    // to the same value.
    constexpr double kLargest = 1.7976931348623157e308;
    Szamologep r;
    r.SetFirst(kLargest);
    r.SetSecond(1);
    // Multiplying by 1 is exact, so an overflow check that refused the limit itself would fail
    // here.
    EXPECT_EQ(Szorzas(&r).Evaluate(), kLargest);
    EXPECT_EQ(Plusz(&r).Evaluate(), kLargest);  // 1 is lost in the rounding, not an overflow
}

TEST(Osztas, ZeroDivisorOfEitherSignRaisesBeforeAnyWrite)
{
    // The two zeros compare equal, yet in floating point 7 divided by them gives infinities of
    // opposite sign, so each is tried.
    for (double zero : {0.0, -0.0}) {
        Szamologep r;
        r.SetFirst(7);
        r.SetSecond(zero);
        const Snapshot before(r);
        Osztas divide(&r);
        try {
            divide.Evaluate();
            ADD_FAILURE() << "no error for divisor " << zero;
        } catch (const EZeroDivide& e) {
            EXPECT_EQ(e.Message, "A nulla nem lehet osztó");
        }
        EXPECT_TRUE(Snapshot(r) == before);
    }
}

TEST(Memory, StoreAddRecallClear)
{
    Szamologep r;
    // The four memory operations share one set of registers, so each step below starts from what
    // the previous ones left.
    MS store(&r);
    MPlusz add(&r);
    MR recall(&r);
    MC clear(&r);

    r.SetFirst(7);
    r.SetSecond(5);
    EXPECT_EQ(store.Evaluate(), 5);  // current is the second operand now
    EXPECT_EQ(r.Memory(), 5);

    r.ClearMemory();
    // Makes the first operand current again; otherwise M+ would add the 5 stored earlier.
    r.SetFirst(3);
    EXPECT_EQ(add.Evaluate(), 3);
    EXPECT_EQ(add.Evaluate(), 3);  // returns current, not the new memory
    // Two presses on an empty memory: 0 + 3 = 3, then 3 + 3 = 6.
    EXPECT_EQ(r.Memory(), 6);

    const Snapshot beforeRecall(r);
    EXPECT_EQ(recall.Evaluate(), 6);
    EXPECT_TRUE(Snapshot(r) == beforeRecall);

    EXPECT_EQ(clear.Evaluate(), 0);
    // A second recall shows that the memory itself is empty, not just that clearing returned 0.
    EXPECT_EQ(recall.Evaluate(), 0);
    EXPECT_EQ(r.First(), 3);  // memory keys leave the operands alone
}

TEST(Egyenlo, RepeatsThePendingOperationOnTheRegistersAsTheyStand)
{
    Szamologep r;
    Minusz minus(&r);
    Egyenlo equals(&r);
    r.SetFirst(10);
    r.SetSecond(4);
    r.SetPending(&minus);
    EXPECT_EQ(equals.Evaluate(), 6);
    // The test itself stores the result as the first operand: 10 - 4 = 6, and then the same
    // pending subtraction gives 6 - 4 = 2.
    r.SetFirst(6);
    EXPECT_EQ(equals.Evaluate(), 2);
}

TEST(Egyenlo, WithNothingPendingYieldsTheCurrentNumber)
{
    Szamologep r;
    Egyenlo equals(&r);
    EXPECT_EQ(equals.Evaluate(), 0);
    r.SetFirst(7);
    EXPECT_EQ(equals.Evaluate(), 7);
}

TEST(Egyenlo, PassesThePendingOperationsErrorOn)
{
    Szamologep r;
    Osztas divide(&r);
    Egyenlo equals(&r);
    r.SetFirst(7);
    // The second operand was never stored and still holds its starting 0, so the pending division
    // is 7 / 0.
    r.SetPending(&divide);
    EXPECT_THROW(equals.Evaluate(), EZeroDivide);
}

}  // namespace

// SPDX-License-Identifier: MIT
// What each key does, in each state of the calculation, to the display and
// the registers. Knows nothing of the window: the window reads the display
// into a DisplayState, hands it here with the key, and writes it back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DisplayState.h"

class Muvelet;
class Szamologep;

class KeyDispatch {
    using enum DisplayState::State;

public:
    enum class KeyKind : std::uint8_t {
        Digit,
        Percent,
        Arithmetic,  // + - * /
        Equals,
        OneOperand,  // sqrt, 1/x
        Sign,
        MemoryStore,  // MS, M+
        MemoryRecall,
        MemoryClear,
    };

    // What a press came to.
    enum class Outcome : std::uint8_t {
        Done,
        Nothing,  // there was nothing for the key to work on
        Refused,  // a digit the number being typed has no room for
        Failed,  // no finite result: the message stands in the display
    };

    // One step of the calculation as it was computed, for the tape.
    struct Step {
        enum class Kind : std::uint8_t {
            Operation,  // the waiting operation on two numbers: a op b
            OneOperand,  // sqrt, 1/x or +/- on a
            Percent,  // a % of b (share) or a % itself
            MemoryStore,  // a into memory
            MemoryAdd,  // a added, result the memory's
            MemoryRecall,  // a from memory
            MemoryClear,
            Rule,  // the calculation begins anew
        };
        Kind kind = Kind::Operation;
        const Muvelet* operation = nullptr;  // Operation: the one that waited
        std::string key = {};  // the caption of the key, but for Operation
        double a = 0, b = 0;
        double result = 0;
        bool share = false;  // Percent: of the first number, b
        std::string message = {};  // no result, and why
    };
    // The steps computed since the last call, in order.
    std::vector<Step> TakeSteps();

    // The operations the rules name: = completes the waiting one, and after
    // * and / a percentage is the percentage itself.
    struct Operations {
        Muvelet* equals;
        const Muvelet* multiply;
        const Muvelet* divide;
    };

    KeyDispatch(Szamologep& registers, Operations operations);

    // A key with no operation is a digit or the percent key; the others are
    // told apart by caption, and what no caption names is arithmetic.
    static KeyKind KindOf(std::string_view caption, bool hasOperation);

    // A key of the dispatcher, with its own operation (none for a digit and
    // %) and its caption. Raises the conversion error, before anything
    // changes, when the key needs the number shown and the display holds none.
    Outcome Press(DisplayState& shown, KeyKind kind, Muvelet* operation, std::string_view caption);

    // The keys with handlers of their own.
    Outcome Backspace(DisplayState& shown);
    Outcome ClearEntry(DisplayState& shown);
    Outcome ClearAll(DisplayState& shown);
    Outcome Comma(DisplayState& shown);
    // The user's own edit of the display: a number is the one being typed.
    void Edited(DisplayState& shown);
    // A number given to the display, as MR gives the memory's.
    void Give(DisplayState& shown, double number);

private:
    // One function per kind of key: each writes the next state.
    Outcome Digit(DisplayState& shown, std::string_view digit);
    Outcome Arithmetic(DisplayState& shown, Muvelet* operation);
    Outcome Equals(DisplayState& shown);
    Outcome OneOperand(DisplayState& shown, Muvelet* operation);
    Outcome Sign(DisplayState& shown, Muvelet* operation);
    Outcome MemoryStore(DisplayState& shown, Muvelet* operation);
    Outcome MemoryRecall(DisplayState& shown, Muvelet* operation);
    Outcome Percent(DisplayState& shown);

    // As freshly started, but for the memory: after C, and after a message,
    // which ends the calculation.
    void BeginAnew(DisplayState& shown);
    // The step about to be computed, written once it is (or once it fails).
    Step& Attempt(Step::Kind kind, std::string key, double a, double b = 0);
    double Done(double result);
    // The waiting operation on the number shown as its second number.
    double CompletionResult(const DisplayState& shown);
    // = on the registers as they stand; the waiting operation, if any, is a step.
    double EvaluateWaiting();
    // A one-operand operation on the number shown.
    double AppliedToShown(const DisplayState& shown, Muvelet* operation);
    // A result is the first number of what comes next.
    void ShowFirst(DisplayState& shown, double value);
    // A computed value in place of the number shown is the number that one
    // was: the first, or once an operation waits the second.
    void ReplaceShown(DisplayState& shown, double value);
    void SetShownOperand(const DisplayState& shown, double value);
    // The register of the number being typed follows the display.
    void StoreTypedNumber(const DisplayState& shown);

    Szamologep& calc;
    Operations operations;
    std::string pressing;  // the caption of the key being pressed
    std::vector<Step> steps;
    Step attempt;
};

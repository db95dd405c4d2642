// SPDX-License-Identifier: MIT
#include "KeyDispatch.h"

#include <string>
#include <utility>

#include "Decimal.h"
#include "Muvelet.h"
#include "Szamologep.h"
#include "sysutils.h"

KeyDispatch::KeyDispatch(Szamologep& registers, Operations operations) : calc(registers), operations(operations) { }

KeyDispatch::KeyKind KeyDispatch::KindOf(std::string_view caption, bool hasOperation)
{
    if (!hasOperation)
        return caption == "%" ? KeyKind::Percent : KeyKind::Digit;
    static constexpr std::pair<std::string_view, KeyKind> kKindByCaption[] = {{"=", KeyKind::Equals},
        {"sqrt", KeyKind::OneOperand}, {"1/x", KeyKind::OneOperand}, {"+/-", KeyKind::Sign},
        {"MS", KeyKind::MemoryStore}, {"M+", KeyKind::MemoryStore}, {"MR", KeyKind::MemoryRecall},
        {"MC", KeyKind::MemoryClear}};
    for (const auto& [name, kind] : kKindByCaption)
        if (caption == name)
            return kind;
    return KeyKind::Arithmetic;
}

KeyDispatch::Outcome KeyDispatch::Press(DisplayState& shown, KeyKind kind, Muvelet* operation, std::string_view caption)
{
    const bool needsNumber = kind != KeyKind::Digit && kind != KeyKind::MemoryRecall && kind != KeyKind::MemoryClear;
    if (needsNumber) {
        if (shown.MessageStands())
            return Outcome::Nothing;  // the message already says what went wrong
        static_cast<void>(shown.Number());  // a text that is no number is reported before anything changes
    } else if (shown.MessageStands() && kind != KeyKind::MemoryClear) {
        BeginAnew(shown);
    }
    const std::int8_t stateBefore = shown.state;
    if (stateBefore == OperatorPending)
        shown.commaMode = false;  // a digit there begins a fresh number
    const DisplayState displayBefore = shown;
    const Szamologep registersBefore = calc;
    const std::size_t stepsBefore = steps.size();
    pressing = caption;
    Outcome outcome = Outcome::Done;
    try {
        switch (kind) {
        case KeyKind::Digit: outcome = Digit(shown, caption); break;
        case KeyKind::Percent: outcome = Percent(shown); break;
        case KeyKind::Arithmetic: outcome = Arithmetic(shown, operation); break;
        case KeyKind::Equals: outcome = Equals(shown); break;
        case KeyKind::OneOperand: outcome = OneOperand(shown, operation); break;
        case KeyKind::Sign: outcome = Sign(shown, operation); break;
        case KeyKind::MemoryStore: outcome = MemoryStore(shown, operation); break;
        case KeyKind::MemoryRecall: outcome = MemoryRecall(shown, operation); break;
        case KeyKind::MemoryClear:
            operation->Evaluate();
            Attempt(Step::Kind::MemoryClear, pressing, 0);
            Done(0);
            break;
        }
    } catch (const EMathError& e) {
        // A key with no result leaves the calculation as it stood, and its message says why.
        shown = displayBefore;
        calc = registersBefore;
        shown.ShowMessage(e.Message);
        steps.resize(stepsBefore);
        attempt.message = e.Message;
        steps.push_back(attempt);
        return Outcome::Failed;
    }
    if (stateBefore == ResultShown)
        shown.commaMode = false;
    return outcome;
}

KeyDispatch::Outcome KeyDispatch::Digit(DisplayState& shown, std::string_view digit)
{
    // A digit continues the number being typed, or begins a new one.
    const bool entered = shown.NumberBeingTyped() ? shown.ContinueEntry(digit) : shown.StartEntry(digit);
    if (!entered)
        return Outcome::Refused;
    SetShownOperand(shown, shown.Number());
    shown.state = shown.OperationWaits() ? SecondEntry : FirstEntry;
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::Arithmetic(DisplayState& shown, Muvelet* operation)
{
    switch (shown.state) {
    case Start:  // on the 0 shown, as on any number shown: - 5 = gives -5
    case FirstEntry:
    case ResultShown: calc.SetFirst(shown.Number()); break;
    case OperatorPending: break;  // it takes the waiting operation's place
    case SecondEntry: ShowFirst(shown, CompletionResult(shown)); break;  // the waiting operation is done first
    default: break;
    }
    calc.SetPending(operation);
    shown.state = OperatorPending;
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::Equals(DisplayState& shown)
{
    switch (shown.state) {
    case Start: return Outcome::Nothing;
    case FirstEntry:
    case ResultShown:
        // Repeats the last operation on the number shown, with its second number.
        calc.SetFirst(shown.Number());
        ShowFirst(shown, EvaluateWaiting());
        break;
    default:  // 7 + = takes the 7 shown as the second number too
        ShowFirst(shown, CompletionResult(shown));
        break;
    }
    shown.state = ResultShown;
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::OneOperand(DisplayState& shown, Muvelet* operation)
{
    // On the number shown, whatever it is; the result takes its place.
    if (shown.state == Start)
        return Outcome::Nothing;
    ReplaceShown(shown, AppliedToShown(shown, operation));
    shown.state = shown.OperationWaits() ? SecondEntry : ResultShown;
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::Sign(DisplayState& shown, Muvelet* operation)
{
    if (!shown.NumberBeingTyped())
        return OneOperand(shown, operation);
    if (!shown.ChangeTypedSign())
        return Outcome::Refused;  // no room for the minus at the display's limit
    StoreTypedNumber(shown);
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::MemoryStore(DisplayState& shown, Muvelet* operation)
{
    // On a second number the waiting operation is done first, and its result
    // goes to memory: 3 * 450 M+ adds 1350. Elsewhere the number shown goes,
    // and stays the number it was; right after an operation key, the next
    // one still replaces the waiting one.
    const bool add = pressing == "M+";
    if (shown.state == SecondEntry) {
        ShowFirst(shown, CompletionResult(shown));
        Attempt(add ? Step::Kind::MemoryAdd : Step::Kind::MemoryStore, pressing, calc.Current());
        operation->Evaluate();
        Done(calc.Memory());
        shown.state = ResultShown;
        return Outcome::Done;
    }
    const double number = shown.Number();
    SetShownOperand(shown, number);
    Attempt(add ? Step::Kind::MemoryAdd : Step::Kind::MemoryStore, pressing, number);
    operation->Evaluate();
    Done(calc.Memory());
    switch (shown.state) {
    case Start: break;  // the neutral 0, stays as it is
    case OperatorPending: shown.ShowComputed(number); break;
    default:
        ReplaceShown(shown, number);  // a typed number ends here
        shown.state = ResultShown;
        break;
    }
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::MemoryRecall(DisplayState& shown, Muvelet* operation)
{
    // The memory becomes the number shown; before an operation it counts as a result.
    const double recalled = operation->Evaluate();
    Attempt(Step::Kind::MemoryRecall, pressing, recalled);
    Done(recalled);
    Give(shown, recalled);
    return Outcome::Done;
}

void KeyDispatch::Give(DisplayState& shown, double number)
{
    if (shown.MessageStands())
        BeginAnew(shown);
    ReplaceShown(shown, number);
    shown.state = shown.OperationWaits() ? SecondEntry : ResultShown;
}

KeyDispatch::Outcome KeyDispatch::Percent(DisplayState& shown)
{
    // The second number, as desk calculators take it: after + and - the share
    // of the first (200 + 10 % is 200 + 20), after * and / the percentage
    // itself (1000 * 5 % is 1000 * 0,05). With no operation it has nothing to work on.
    if (!shown.OperationWaits())
        return Outcome::Nothing;
    const double percent = shown.Number();
    const Muvelet* waiting = calc.Pending();
    const bool itself = waiting && (waiting == operations.multiply || waiting == operations.divide);
    Attempt(Step::Kind::Percent, pressing, percent, calc.First()).share = !itself;
    ReplaceShown(
        shown, Done(Muvelet::InRange(itself ? DecimalPercent(percent) : DecimalPercentOf(calc.First(), percent))));
    shown.state = SecondEntry;
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::Backspace(DisplayState& shown)
{
    if (!shown.DeleteLastDigit())
        return Outcome::Nothing;
    StoreTypedNumber(shown);
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::ClearEntry(DisplayState& shown)
{
    if (shown.MessageStands())
        return ClearAll(shown);  // a message ends the calculation
    // The number being typed or shown becomes 0, so the next operation uses
    // the 0 on display: the first number, or after an operation the second.
    shown.ShowZero();
    if (shown.state != Start)
        SetShownOperand(shown, 0);
    return Outcome::Done;
}

KeyDispatch::Outcome KeyDispatch::ClearAll(DisplayState& shown)
{
    BeginAnew(shown);
    steps.push_back({.kind = Step::Kind::Rule});
    return Outcome::Done;
}

void KeyDispatch::BeginAnew(DisplayState& shown)
{
    shown.ShowZero();
    shown.state = Start;
    calc.SetPending(nullptr);
    calc.SetSecond(0);
    calc.SetFirst(0);
}

KeyDispatch::Outcome KeyDispatch::Comma(DisplayState& shown)
{
    if (shown.MessageStands())
        BeginAnew(shown);
    if (shown.NumberBeingTyped() && shown.commaMode)
        return Outcome::Nothing;
    // Where no number is being typed, the comma begins one as 0,, and the
    // sign keys work on it from there.
    if (!shown.NumberBeingTyped()) {
        shown.ShowZero();
        shown.state = shown.OperationWaits() ? SecondEntry : FirstEntry;
        SetShownOperand(shown, 0);
    }
    shown.commaMode = true;
    return Outcome::Done;
}

void KeyDispatch::Edited(DisplayState& shown)
{
    // A number is the first number before an operation, the second after
    // one; anything else stays on display until a key needs the number.
    shown.ShowEdited(shown.Text());
    if (shown.WhatItShows() != DisplayState::Shows::Typed)
        return;
    shown.state = shown.OperationWaits() ? SecondEntry : FirstEntry;
    SetShownOperand(shown, shown.Number());
}

std::vector<KeyDispatch::Step> KeyDispatch::TakeSteps()
{
    return std::exchange(steps, {});
}

KeyDispatch::Step& KeyDispatch::Attempt(Step::Kind kind, std::string key, double a, double b)
{
    attempt = {.kind = kind, .key = std::move(key), .a = a, .b = b};
    return attempt;
}

double KeyDispatch::Done(double result)
{
    attempt.result = result;
    steps.push_back(attempt);
    return result;
}

double KeyDispatch::CompletionResult(const DisplayState& shown)
{
    calc.SetSecond(shown.Number());
    return EvaluateWaiting();
}

double KeyDispatch::EvaluateWaiting()
{
    if (!calc.Pending())
        return operations.equals->Evaluate();  // nothing waits: the number stands
    Attempt(Step::Kind::Operation, "", calc.First(), calc.Second()).operation = calc.Pending();
    return Done(operations.equals->Evaluate());
}

double KeyDispatch::AppliedToShown(const DisplayState& shown, Muvelet* operation)
{
    // The one-operand operations compute from the first number; lend them
    // the number shown there and put the first number back.
    const double first = calc.First();
    calc.SetFirst(shown.Number());
    Attempt(Step::Kind::OneOperand, pressing, shown.Number());
    const double r = Done(operation->Evaluate());
    calc.SetFirst(first);
    return r;
}

void KeyDispatch::ShowFirst(DisplayState& shown, double value)
{
    shown.ShowComputed(value);
    calc.SetFirst(value);
}

void KeyDispatch::ReplaceShown(DisplayState& shown, double value)
{
    shown.ShowComputed(value);
    SetShownOperand(shown, value);
}

void KeyDispatch::SetShownOperand(const DisplayState& shown, double value)
{
    if (shown.OperationWaits())
        calc.SetSecond(value);
    else
        calc.SetFirst(value);
}

void KeyDispatch::StoreTypedNumber(const DisplayState& shown)
{
    if (shown.NumberBeingTyped())
        SetShownOperand(shown, shown.Number());
}

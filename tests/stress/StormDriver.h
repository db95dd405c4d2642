// SPDX-License-Identifier: MIT
// Drives a calculator window with key presses and display texts, and checks
// after every step what must always hold. Shared by the key-storm test and the
// dispatcher fuzzer, so it reports failures as text instead of through gtest.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../DecimalOracle.h"
#include "../DisplayInput.h"
#include "../FreshWindow.h"
#include "../Messages.h"
#include "../SameDouble.h"
#include "sysutils.h"

namespace storm {

// The one text of the pool a paste refuses, and why.
inline const std::string kTwoReadingsText = "1.234";
inline const std::string kTwoReadings = TwoReadings(kTwoReadingsText, "1234", "1,234");

// All 27 keypad keys; a byte of fuzz input picks one by its index here.
inline constexpr std::array<const char*, 27> kCaptions = {"Backspace", "CE", "C", "MC", "MR", "MS", "M+", "7", "8", "9",
    "/", "sqrt", "4", "5", "6", "*", "%", "1", "2", "3", "-", "1/x", "0", "+/-", ",", "+", "="};

struct Step {
    // SetText: the whole text set as assistive technology does; Paste: through the clipboard over all of it;
    // PasteAtEnd: through the clipboard at the end, nothing selected; Drop: dragged in from elsewhere at the
    // display's left edge; Type: one character typed at the cursor; the others, keys of the display:
    // Backspace at the cursor, and Delete or cut over all of it.
    enum class Kind : std::uint8_t { Key, SetText, Paste, PasteAtEnd, Drop, Type, TypeBackspace, DeleteAll, CutAll };
    Kind kind = Kind::Key;
    std::uint8_t key = 0;  // Key: index into kCaptions
    std::string text;
};

inline int KeyIndex(const std::string& caption)
{
    for (std::size_t i = 0; i < kCaptions.size(); ++i)
        if (caption == kCaptions[i])
            return static_cast<int>(i);
    return -1;
}

// The caption of the key a character typed into the display presses, or
// "" for one that no key has, which enters nothing.
inline std::string KeyTyped(const std::string& character)
{
    if (character == ".")
        return ",";
    if (character == ":")
        return "/";
    if (character == "x" || character == "X")
        return "*";
    if (character == "r" || character == "R")
        return "1/x";
    if (character == "@")
        return "sqrt";
    const bool key =
        character.size() == 1 && std::string_view("0123456789+-*/=%,").find(character[0]) != std::string_view::npos;
    return key ? character : "";
}

inline std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);  // UTF-8 stays readable
        }
    }
    return out + "\"";
}

// Keys by caption, texts in brackets: 7 [paste "1e400"] + [type "é"] =
inline std::string Describe(const std::vector<Step>& steps)
{
    std::string out;
    for (const Step& s : steps) {
        if (!out.empty())
            out += ' ';
        switch (s.kind) {
        case Step::Kind::Key: out += kCaptions[s.key]; break;
        case Step::Kind::SetText: out += "[set " + Quoted(s.text) + "]"; break;
        case Step::Kind::Paste: out += "[paste " + Quoted(s.text) + "]"; break;
        case Step::Kind::PasteAtEnd: out += "[paste-at-end " + Quoted(s.text) + "]"; break;
        case Step::Kind::Drop: out += "[drop " + Quoted(s.text) + "]"; break;
        case Step::Kind::Type: out += "[type " + Quoted(s.text) + "]"; break;
        case Step::Kind::TypeBackspace: out += "[type Backspace]"; break;
        case Step::Kind::DeleteAll: out += "[delete all]"; break;
        case Step::Kind::CutAll: out += "[cut all]"; break;
        }
    }
    return out;
}

class Driver {
public:
    // The window's display must have the focus, so that typed digits go to
    // the calculator only (as they do for a user).
    Driver(TForm1* form, std::vector<std::string>& errors) : form(form), errors(errors)
    {
        for (TBitBtn* key : KeypadKeys(form))
            if (const int k = KeyIndex(key->Caption()); k >= 0)
                keys[static_cast<std::size_t>(k)] = key;
        edit = form->Edit1->Widget();
    }

    // Whether every key was found; nothing works without them.
    bool Complete() const
    {
        return std::ranges::all_of(keys, [](const TBitBtn* key) { return key != nullptr; });
    }

    // Runs one step; returns what went wrong, empty when everything holds.
    std::string Run(const Step& step)
    {
        const Snapshot before = Take();
        errors.clear();
        int pressed = -1;  // the keypad key the step pressed, typed digits included
        switch (step.kind) {
        case Step::Kind::Key:
            pressed = step.key;
            // click() emits the same clicked signal a mouse click ends in, so the
            // button's OnClick runs as for a user; routing real mouse events
            // through the window system costs far more per press and is covered
            // by the dispatch tests. This buys the storm its million presses.
            static_cast<QAbstractButton*>(keys[step.key]->Widget())->click();
            break;
        case Step::Kind::SetText: SetAsAssistiveTechnology(edit, step.text); break;
        case Step::Kind::Paste: PasteOverAll(edit, step.text); break;
        case Step::Kind::PasteAtEnd:
            QApplication::clipboard()->setText(QString::fromStdString(step.text));
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Step::Kind::Drop: DropOn(edit, step.text, QPoint(1, edit->height() / 2)); break;
        case Step::Kind::Type:
            if (!form->Edit1->Focused())
                return "the display lost the keyboard focus";
            pressed = KeyIndex(KeyTyped(step.text));  // a typed digit or operator is its key's press
            TypeCharacter(edit, step.text);
            break;
        case Step::Kind::TypeBackspace: QTest::keyClick(edit, Qt::Key_Backspace); break;
        case Step::Kind::DeleteAll: DeleteAll(edit); break;
        case Step::Kind::CutAll: CutAll(edit); break;
        }
        std::string failure = Check(before, pressed);
        if (failure.empty())
            failure = CheckShownNumber(before, pressed);
        return failure;
    }

    std::string Display() const { return form->Edit1->Text(); }

private:
    struct Snapshot {
        std::int8_t state;
        double first, second, memory;
        const Muvelet* pending;
        std::string display;
    };

    Snapshot Take() const
    {
        return {form->inputState, form->calc.First(), form->calc.Second(), form->calc.Memory(), form->calc.Pending(),
            Display()};
    }

    static const Muvelet* OperationOf(const TBitBtn* key) { return reinterpret_cast<const Muvelet*>(key->Tag()); }

    static std::string Num(double v) { return FloatToStr(v); }

    static bool NeedsNumber(const std::string& caption)
    {
        static const std::array<const char*, 11> kKeysNeedingNumber = {
            "+", "-", "*", "/", "=", "sqrt", "1/x", "+/-", "%", "MS", "M+"};
        return std::ranges::any_of(kKeysNeedingNumber, [&caption](const char* k) { return caption == k; });
    }

    static bool Arithmetic(const std::string& caption)
    {
        return caption == "+" || caption == "-" || caption == "*" || caption == "/";
    }

    static bool IsMessage(const std::string& text)
    {
        return text == kZeroDivide || text == kNegativeRoot || text == kTooLarge;
    }

    // A number as the calculator takes it from the display: finite.
    static bool ReadsAsNumber(const std::string& text, double& value)
    {
        return TryStrToFloat(text, value) && std::isfinite(value);
    }

    const Muvelet* OperationOf(const char* caption) const { return OperationOf(keys[KeyIndex(caption)]); }

    // What the waiting operation makes of these numbers, as decimal
    // arithmetic gives it; none where there is no finite result. Nothing
    // waiting gives the second number back.
    std::optional<double> Completion(const Muvelet* pending, double first, double second) const
    {
        std::optional<double> r = second;
        if (pending == OperationOf("+"))
            r = oracle::Result(oracle::Op::Add, first, second);
        else if (pending == OperationOf("-"))
            r = oracle::Result(oracle::Op::Subtract, first, second);
        else if (pending == OperationOf("*"))
            r = oracle::Result(oracle::Op::Multiply, first, second);
        else if (pending == OperationOf("/"))
            r = oracle::Result(oracle::Op::Divide, first, second);
        return Finite(r);
    }

    static std::optional<double> Finite(std::optional<double> r) { return r && std::isfinite(*r) ? r : std::nullopt; }

    // The significant digits of a number in the form it is typed in (-12,5),
    // leading zeros aside; 0 for any other text.
    static std::size_t TypedDigits(const std::string& display)
    {
        std::string_view text = display;
        if (text.starts_with('-'))
            text.remove_prefix(1);
        if (text.empty() || text.find_first_not_of("0123456789,") != std::string_view::npos ||
            std::ranges::count(text, ',') > 1)
            return 0;
        std::size_t digits = 0;
        for (char c : text)
            if (c != ',' && (digits > 0 || c != '0'))
                ++digits;
        return digits;
    }

    static bool IsDigit(const std::string& caption)
    {
        return caption.size() == 1 && caption[0] >= '0' && caption[0] <= '9';
    }

    static std::string Waits(std::int8_t state)
    {
        return state == TForm1::OperatorPending || state == TForm1::SecondEntry ? "yes" : "";
    }

    std::string Check(const Snapshot& before, int pressed) const
    {
        const Snapshot after = Take();
        if (after.state < TForm1::Start || after.state > TForm1::SecondEntry)
            return "inputState is " + std::to_string(after.state);
        if (after.pending && after.pending == OperationOf(form->btnEgyenlo))
            return "the = key's operation became pending";
        const std::string display = Display();
        if (!IsValidUtf8(display))
            return "the display is not valid UTF-8: " + Quoted(display);
        if (double held = 0; ReadsAsNumber(display, held) && TypedDigits(display) > 15)
            return "the display holds " + Quoted(display) + ", more digits than the number used";
        const bool valuesKept = SameDouble(after.first, before.first) && SameDouble(after.second, before.second);
        const bool registersKept =
            valuesKept && SameDouble(after.memory, before.memory) && after.pending == before.pending;
        const bool unchanged = registersKept && after.state == before.state;
        const std::string caption = pressed < 0 ? "" : kCaptions[static_cast<std::size_t>(pressed)];

        if (errors.size() > 1)
            return std::to_string(errors.size()) + " errors from one step";
        // While one of the calculator's own messages stands, the keys that
        // need a number leave everything as it is, and open no box.
        if (pressed >= 0 && NeedsNumber(caption) && messageShown) {
            if (!errors.empty() || !unchanged || display != before.display)
                return caption + " acted on the message " + Quoted(before.display);
            return "";
        }
        // A message ends the calculation: what begins after it begins anew.
        const bool anew = pressed >= 0 && messageShown &&
            (IsDigit(caption) || caption == "," || caption == "MR" || caption == "CE" || caption == "C");
        if (anew && (after.pending || !SameDouble(after.memory, before.memory)))
            return caption + " after the message " + Quoted(before.display) +
                " left an operation waiting or changed the memory";
        double beforeValue = 0;
        const bool beforeNumber = ReadsAsNumber(before.display, beforeValue);
        // Text that is no number is never passed over: the key reports it.
        if (pressed >= 0 && NeedsNumber(caption) && !beforeNumber) {
            if (errors.size() != 1 || errors.front() != NotANumber(before.display))
                return caption + " on " + Quoted(before.display) + " reported no conversion error";
        }
        if (errors.size() == 1) {
            // A key on a text that is no number, a paste that brings none or two: refused whole.
            const std::string& e = errors.front();
            const bool pasteRefused = pressed < 0 && e.ends_with("' nem érvényes szám.");
            if (e != NotANumber(display) && e != kTwoReadings && !pasteRefused)
                return "unexpected error " + Quoted(e) + " with display " + Quoted(display);
            if (!unchanged || display != before.display)
                return "the error " + Quoted(e) + " left the state, a register or the display changed";
            return "";
        }
        if (pressed >= 0 && display != before.display) {
            double value = 0;
            if (TryStrToFloat(display, value) && !std::isfinite(value))
                return caption + " showed " + Quoted(display);
            // A key with no finite result shows why, and what stood before it stands.
            if (IsMessage(display) && !unchanged)
                return caption + " showed " + Quoted(display) + " but changed the state or a register";
        }
        if (pressed >= 0 && !messageShown) {
            if (std::string failure = CheckCompletion(before, after, caption, display); !failure.empty())
                return failure;
        }
        double shownValue = 0;
        const bool number = ReadsAsNumber(display, shownValue);
        if (pressed < 0) {
            // The user's own edit: a number is taken as the one being typed
            // (unless the edit was refused), anything else changes nothing.
            if (!number)
                return unchanged ? "" : "a display that is no number changed the state or a register";
            if (!unchanged && after.state != TForm1::FirstEntry && after.state != TForm1::SecondEntry)
                return "an edited number left the state " + std::to_string(after.state);
            if (SameDouble(after.memory, before.memory) && after.pending == before.pending)
                return "";
            return "an edit of the display changed the memory or the pending operation";
        }

        const TBitBtn* key = keys[static_cast<std::size_t>(pressed)];
        if (caption == "C" || (caption == "CE" && messageShown)) {
            if (after.first != 0 || after.second != 0 || after.pending || after.state != TForm1::Start)
                return caption + " left an operand, the pending operation or the state";
            if (!SameDouble(after.memory, before.memory) || display != "0,")
                return caption + " changed the memory, or the display is " + Quoted(display);
            return "";
        }
        if (caption == "Backspace" || caption == "CE" || caption == ",") {
            // These edit or clear the number on display, never the rest.
            if (!SameDouble(after.memory, before.memory) || (after.pending != before.pending && !anew))
                return caption + " changed the memory or the pending operation";
            // The comma begins a number where none is typed: the first, or
            // once an operation waits the second.
            const bool second = Waits(before.state) == "yes" && !anew;
            const std::int8_t expected = caption != "," ? before.state
                : second                                ? std::int8_t {TForm1::SecondEntry}
                                                        : std::int8_t {TForm1::FirstEntry};
            if (after.state != expected)
                return caption + " left the state " + std::to_string(after.state);
            return "";
        }
        if (caption == "MC") {
            if (after.memory != 0 || !valuesKept || after.pending != before.pending || after.state != before.state ||
                display != before.display)
                return "MC did more than clear the memory";
            return "";
        }
        if (caption == "MR") {
            if (display != Num(after.memory) || !SameDouble(after.memory, before.memory))
                return "MR shows " + Quoted(display) + " but memory holds " + Num(after.memory);
            const bool intoSecond = Waits(before.state) == "yes" && !anew;
            const double operand = intoSecond ? after.second : after.first;
            const std::int8_t state = intoSecond ? TForm1::SecondEntry : TForm1::ResultShown;
            if (!SameDouble(operand, after.memory) || after.state != state)
                return "MR did not make the memory the operand";
            return "";
        }
        if (caption == "MS" || caption == "M+")
            return CheckMemoryStore(before, after, caption, display);
        if (caption == "sqrt" || caption == "1/x" || caption == "+/-") {
            if (before.state == TForm1::Start)
                return unchanged ? "" : caption + " acted at start";
            // On the number shown, whatever state; the result takes its place.
            const double shown = Operand(before);
            std::optional<double> expected = -shown;
            if (caption == "sqrt")
                expected = oracle::Result(oracle::Op::SquareRoot, shown);
            else if (caption == "1/x")
                expected = Finite(oracle::Result(oracle::Op::Divide, 1, shown));
            if (!expected)
                return IsMessage(display) ? "" : caption + " on " + Num(shown) + " shows " + Quoted(display);
            if (caption == "+/-" && unchanged && CharCount(before.display) == 1000)
                return "";  // a typed number at the display's limit has no room for its minus
            const bool waits = Waits(before.state) == "yes";
            const double held = waits ? after.second : after.first;
            const std::int8_t state = waits ? TForm1::SecondEntry : TForm1::ResultShown;
            // +/- keeps a typed number typed, in its state.
            const bool stateKept = caption == "+/-" && after.state == before.state;
            if (!SameDouble(held, *expected) || (after.state != state && !stateKept))
                return caption + " on " + Num(shown) + " left " + Num(held) + " in the state " +
                    std::to_string(after.state);
            return "";
        }
        if (OperationOf(key)) {
            if (after.state == TForm1::ResultShown && !IsMessage(display) && display != Num(after.first))
                return "result shown as " + Quoted(display) + " but first holds " + Num(after.first);
            return "";
        }
        if (caption == "%")
            return CheckPercent(before, after, display, unchanged);
        // A digit always leaves a number being typed; after a message, the first of a new calculation.
        if (!number)
            return "a digit left the display " + Quoted(display) + ", no number";
        if (after.state != TForm1::FirstEntry && after.state != TForm1::SecondEntry)
            return "a digit left the state " + std::to_string(after.state);
        if (anew && after.state != TForm1::FirstEntry)
            return "a digit after a message left the state " + std::to_string(after.state);
        return "";
    }

    // MS and M+ on a second number complete the waiting operation first and
    // store or add its result; elsewhere the number shown, which stays the number it was.
    std::string CheckMemoryStore(
        const Snapshot& before, const Snapshot& after, const std::string& caption, const std::string& display) const
    {
        const bool completes = before.state == TForm1::SecondEntry;
        const std::optional<double> stored =
            completes ? Completion(before.pending, before.first, Operand(before)) : std::optional(Operand(before));
        const std::optional<double> expected =
            !stored || caption == "MS" ? stored : Finite(oracle::Result(oracle::Op::Add, *stored, before.memory));
        if (!expected)
            return IsMessage(display) ? "" : caption + " with no finite result shows " + Quoted(display);
        if (!SameDouble(after.memory, *expected))
            return caption + " left memory " + Num(after.memory) + ", not " + Num(*expected);
        if (after.pending != before.pending)
            return caption + " changed the pending operation";
        if (completes && (!SameDouble(after.first, *stored) || display != Num(*stored)))
            return caption + " on a second number left first " + Num(after.first) + ", not " + Num(*stored);
        // A typed first number, or a second number completed, ends there.
        const std::int8_t state =
            before.state == TForm1::FirstEntry || completes ? std::int8_t {TForm1::ResultShown} : before.state;
        if (after.state != state)
            return caption + " left the state " + std::to_string(after.state);
        return "";
    }

    // % gives the second number: after * and / the percentage itself, after
    // + and - the share of the first.
    std::string CheckPercent(
        const Snapshot& before, const Snapshot& after, const std::string& display, bool unchanged) const
    {
        if (Waits(before.state) != "yes")
            return unchanged ? "" : "% changed something outside an operation";
        const double percent = Operand(before);
        const bool itself = before.pending == OperationOf("*") || before.pending == OperationOf("/");
        const std::optional<double> expected = itself ? oracle::Result(oracle::Op::Divide, percent, 100)
                                                      : Finite(oracle::PercentOf(before.first, percent));
        if (!expected || !std::isfinite(*expected))
            return IsMessage(display) ? "" : "% beyond the largest double shows " + Quoted(display);
        if (!SameDouble(after.second, *expected) || display != Num(after.second) || after.state != TForm1::SecondEntry)
            return "% shows " + Quoted(display) + " and second holds " + Num(after.second) + ", not " + Num(*expected);
        return "";
    }

    // + - * / and = on a second number complete the waiting operation on
    // it: no number shown is left unused. Then + - * / wait with their own.
    // Elsewhere + - * / take the number shown, the 0 at start too, and =
    // repeats the last operation on it.
    std::string CheckCompletion(
        const Snapshot& before, const Snapshot& after, const std::string& caption, const std::string& display) const
    {
        const bool onSecond = before.state == TForm1::SecondEntry;
        const bool equals = caption == "=" && (onSecond || before.state == TForm1::OperatorPending);
        if (Arithmetic(caption) &&
            (before.state == TForm1::Start || before.state == TForm1::FirstEntry ||
                before.state == TForm1::ResultShown)) {
            if (!SameDouble(after.first, Operand(before)) || after.pending != OperationOf(caption.c_str()) ||
                after.state != TForm1::OperatorPending)
                return caption + " did not take the number shown as the first";
            return "";
        }
        if (caption == "=" && (before.state == TForm1::FirstEntry || before.state == TForm1::ResultShown)) {
            // With nothing waiting, = gives the number shown.
            const std::optional<double> repeated = before.pending
                ? Completion(before.pending, Operand(before), before.second)
                : std::optional(Operand(before));
            if (!repeated)
                return IsMessage(display) ? "" : "= repeated with no finite result shows " + Quoted(display);
            if (!SameDouble(after.first, *repeated) || display != Num(*repeated))
                return "= repeated left first " + Num(after.first) + ", not " + Num(*repeated);
            return "";
        }
        if (!equals && !(Arithmetic(caption) && onSecond))
            return "";
        const std::optional<double> expected = Completion(before.pending, before.first, Operand(before));
        if (!expected)
            return IsMessage(display) ? "" : caption + " on no finite result shows " + Quoted(display);
        if (!SameDouble(after.first, *expected) || display != Num(*expected))
            return caption + " left first " + Num(after.first) + " and shows " + Quoted(display) + ", not " +
                Num(*expected);
        const Muvelet* waiting = equals ? before.pending : OperationOf(caption.c_str());
        const std::int8_t state = equals ? TForm1::ResultShown : TForm1::OperatorPending;
        if (after.pending != waiting || after.state != state)
            return caption + " on a second number left the wrong operation waiting, or the state " +
                std::to_string(after.state);
        return "";
    }

    // Which register holds the number on display, by how the step got there.
    enum class Shown : std::uint8_t { Nothing, First, Second };

    // The number the display showed before a step, as the calculator holds it.
    double Operand(const Snapshot& before) const
    {
        switch (shown) {
        case Shown::First: return before.first;
        case Shown::Second: return before.second;
        default: return StrToFloat(before.display);
        }
    }

    Shown ShownAfter(const Snapshot& before, int pressed) const
    {
        if (!errors.empty())
            return shown;  // nothing changed
        switch (form->inputState) {
        case TForm1::Start: return Shown::Nothing;  // the neutral 0,
        case TForm1::FirstEntry:
        case TForm1::ResultShown: return Shown::First;
        case TForm1::SecondEntry: return Shown::Second;
        default: break;
        }
        // An operation waits for its second number. CE and the memory keys
        // that store make the number shown the second one; an operation
        // taken, or one completed on the second number, leaves the first shown.
        static const std::array<const char*, 3> intoSecond = {"CE", "MS", "M+"};
        const std::string caption = pressed < 0 ? "" : kCaptions[static_cast<std::size_t>(pressed)];
        if (std::ranges::any_of(intoSecond, [&caption](const char* k) { return caption == k; }))
            return Shown::Second;
        if (before.state != TForm1::OperatorPending)
            return Shown::First;
        return shown;  // an operation replaced: nothing else changed
    }

    // The number on display is the number the calculator uses: read back it
    // is the register's double, or the register's text.
    std::string CheckShownNumber(const Snapshot& before, int pressed)
    {
        shown = ShownAfter(before, pressed);
        const std::string display = Display();
        if (errors.empty() && display != before.display)
            messageShown = pressed >= 0 && IsMessage(display);
        else if (pressed < 0)
            messageShown = messageShown && form->MessageStands();  // the user's own edit of it is the user's text
        if (messageShown != form->MessageStands())
            return std::string("the window ") + (messageShown ? "does not hold" : "holds") + " " + Quoted(display) +
                " for its own message";
        double value = 0;
        if (shown == Shown::Nothing || !ReadsAsNumber(display, value))
            return "";
        const double held = shown == Shown::First ? form->calc.First() : form->calc.Second();
        if (SameDouble(value, held) || display == Num(held))
            return "";
        static const char* const names[] = {"", "first", "second"};
        return "the display shows " + Quoted(display) + " but " + names[static_cast<int>(shown)] + " holds " +
            Num(held);
    }

    TForm1* form;
    std::vector<std::string>& errors;
    std::array<TBitBtn*, kCaptions.size()> keys {};
    QWidget* edit = nullptr;
    Shown shown = Shown::Nothing;
    bool messageShown = false;  // a key put one of the calculator's messages on display
};

// ---------------------------------------------------------------- random steps

// Texts a user might type or paste: numbers in every spelling the reader
// takes or refuses, words, accents, and what the program writes itself.
inline const std::vector<std::string>& TextPool()
{
    static const std::vector<std::string> pool = {"", " ", "0", "-0", "12,5", ",5", "7,", ",", "1e400", "-1E-400",
        "1,5E3", "5e", "nan", "INF", "-inf", "1,79769313486232E308", "4,94065645841247E-324", "9999999999999999",
        "  3  ", "--5", "+5", "1.5", "abc", "é", "ő😀", "A nulla nem lehet osztó", "0,1", "\t2\t",
        // At the edges of the double's range, where results stop being finite.
        "1E308", "-1,7E308", "1E-310", "Túl nagy szám",
        // Other spellings of a number, and one with two readings.
        "1 234 567,5", "1\u00A0234", "1.234.567,5", "1,234.5", "-3.14", kTwoReadingsText,
        // A minus and currencies as copied; what stays refused; more digits than a double holds.
        "\u22125", "1 234,50 Ft", "$3.14", "-2 EUR", "12,5%", "(5)", "3.14159265358979323846", "12345678901234567890",
        // At the display's limit and just past it.
        std::string(999, '9'), "0," + std::string(998, '3'), std::string(1001, '1')};
    return pool;
}

// The characters typed one at a time; the digits go to the calculator.
inline const std::vector<std::string>& TypedPool()
{
    static const std::vector<std::string> pool = {"0", "1", "2", "5", "7", "9", ",", ".", "-", "+", "*", "/", "=", "%",
        ":", "x", "r", "@", "e", "E", " ", "a", "(", "é", "ő", "😀"};
    return pool;
}

inline Step RandomStep(std::mt19937_64& rng)
{
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    Step step;
    const std::size_t roll = pick(1000);
    if (roll < 940) {
        // Backspace, C and "," more often: they reach the texts that no
        // number key makes (empty, a lone comma, a half-deleted result).
        static const std::array<int, kCaptions.size()> weights = [] {
            std::array<int, kCaptions.size()> w {};
            w.fill(2);
            w[KeyIndex("Backspace")] = 10;
            w[KeyIndex("C")] = 7;
            w[KeyIndex(",")] = 8;
            return w;
        }();
        static const int total = [] {
            int t = 0;
            for (int w : weights)
                t += w;
            return t;
        }();
        int r = static_cast<int>(pick(static_cast<std::size_t>(total)));
        std::size_t k = 0;
        while (r >= weights[k])
            r -= weights[k++];
        step.key = static_cast<std::uint8_t>(k);
    } else if (roll < 970) {
        step.kind = roll < 950 ? Step::Kind::SetText
            : roll < 958       ? Step::Kind::Paste
            : roll < 964       ? Step::Kind::PasteAtEnd
                               : Step::Kind::Drop;
        if (pick(3) == 0) {
            // A random number-like text.
            static const char alphabet[] = "0123456789,,eE+- ";
            const std::size_t length = 1 + pick(12);
            for (std::size_t i = 0; i < length; ++i)
                step.text += alphabet[pick(sizeof alphabet - 1)];
        } else {
            step.text = TextPool()[pick(TextPool().size())];
        }
    } else if (roll < 995) {
        step.kind = Step::Kind::Type;
        step.text = TypedPool()[pick(TypedPool().size())];
    } else {
        static constexpr Step::Kind kKeys[] = {
            Step::Kind::TypeBackspace, Step::Kind::TypeBackspace, Step::Kind::DeleteAll, Step::Kind::CutAll};
        step.kind = kKeys[pick(std::size(kKeys))];
    }
    return step;
}

// ---------------------------------------------------------------- minimising

// The index of the first step that fails when the steps run on a fresh window,
// or none.
using Replay = std::function<std::optional<std::size_t>(const std::vector<Step>&)>;

// Shortens a failing sequence: first to its shortest failing prefix, then by
// dropping ever smaller chunks while it still fails (delta debugging). Stops
// after `budget` replayed steps, keeping the shortest found.
inline std::vector<Step> Minimise(std::vector<Step> steps, const Replay& replay, std::size_t budget)
{
    std::size_t spent = 0;
    auto fails = [&](std::vector<Step>& candidate) {
        spent += candidate.size();
        const auto at = replay(candidate);
        if (!at)
            return false;
        candidate.resize(*at + 1);
        return true;
    };
    if (!fails(steps))
        return steps;  // does not fail on a fresh window: nothing to shorten
    for (std::size_t chunk = steps.size() / 2; chunk >= 1 && spent < budget;) {
        bool removed = false;
        for (std::size_t start = 0; start < steps.size() && spent < budget;) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(steps.size(), start + chunk);
            candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
            if (!candidate.empty() && fails(candidate)) {
                steps = std::move(candidate);
                removed = true;
            } else {
                start += chunk;
            }
        }
        if (!removed)
            chunk /= 2;
        else
            chunk = std::min(chunk, steps.size() / 2 > 0 ? steps.size() / 2 : 1);
    }
    return steps;
}

}  // namespace storm

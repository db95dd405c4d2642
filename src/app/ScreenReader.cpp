// SPDX-License-Identifier: MIT
#include "ScreenReader.h"

#include <string>
#include <utility>

#include "Buttons.h"
#include "DisplayState.h"
#include "EntryText.h"
#include "ExtCtrls.h"
#include "Keypad.h"
#include "StdCtrls.h"
#include "Szamologep.h"
#include "sysutils.h"

ScreenReader::ScreenReader(TMemo* display, const std::function<TBitBtn*(std::string_view control)>& keyNamed)
    : display(display), keyNamed(keyNamed), recall(keyNamed("btnMR")), clear(keyNamed("btnMC")),
      store(keyNamed("btnMS")), add(keyNamed("btnMPlusz")), backspace(keyNamed("BitBtn1")),
      clearEntry(keyNamed("BitBtn2")), clearAll(keyNamed("BitBtn3")), comma(keyNamed("BitBtn19"))
{
}

void ScreenReader::Describe(TPanel* about, TBitBtn* aboutClose)
{
    // The captions stay what is drawn; a key whose caption is no word is
    // named in words, and each but a digit names its keyboard key.
    for (const keypad::Key& row : keypad::kKeys) {
        TBitBtn* key = keyNamed(row.control);
        if (!row.name.empty())
            key->SetAccessibleName(std::string(row.name));
        DescribeKey(key, KeyboardKeyOf(key));
    }
    DescribeKey(recall, std::string(keypad::kMemoryEmpty) + std::string(keypad::kHintJoin) + KeyboardKeyOf(recall));
    DescribeKey(clear, std::string(keypad::kMemoryEmpty) + std::string(keypad::kHintJoin) + KeyboardKeyOf(clear));
    display->SetAccessibleName(std::string(keypad::kDisplayName));
    display->SetAccessibleDescription(std::string(keypad::kDisplayDescription));
    aboutClose->SetAccessibleName(std::string(keypad::kAboutCloseName));
    aboutClose->SetHint(std::string(keypad::kAboutCloseName));
    about->SetDialogName(std::string(keypad::kAboutName));
    display->SetAnnounceChanges(true);
}

std::string ScreenReader::KeyboardKeyOf(const TBitBtn* key)
{
    const keypad::Key* row = keypad::Find(key->Name());
    if (!row || row->keyboard.empty())
        return "";  // a digit is typed as the number it is
    return std::string(keypad::kKeyboardKey).append(row->keyboard);
}

void ScreenReader::DescribeKey(TBitBtn* key, const std::string& description)
{
    key->SetAccessibleDescription(description);
    // A sighted user reads in the tooltip what a screen reader says beyond the caption.
    const keypad::Key* row = keypad::Find(key->Name());
    std::string hint(row ? row->name : "");
    if (!hint.empty() && !description.empty())
        hint += keypad::kHintJoin;
    key->SetHint(hint.append(description));
}

void ScreenReader::DescribeMemory(const Szamologep& registers)
{
    const std::string held = registers.MemoryUsed() ? std::string(keypad::kMemoryHolds) + FloatToStr(registers.Memory())
                                                    : std::string(keypad::kMemoryEmpty);
    DescribeKey(recall, held + std::string(keypad::kHintJoin) + KeyboardKeyOf(recall));
    DescribeKey(clear, held + std::string(keypad::kHintJoin) + KeyboardKeyOf(clear));
}

std::string ScreenReader::WordFor(const TBitBtn* key) const
{
    const keypad::Key* row = keypad::Find(key->Name());
    return row && !row->name.empty() ? std::string(row->name) : key->Caption();
}

void ScreenReader::Confirm(const TBitBtn* key, KeyDispatch::Outcome outcome, const std::string& shownBefore,
    const DisplayState& shown, const Szamologep& registers)
{
    using Outcome = KeyDispatch::Outcome;
    switch (outcome) {
    case Outcome::Refused:  // the bell says it, and nothing else happened
    case Outcome::Failed: return;  // the message the display shows says it
    case Outcome::Nothing:
        // Never a confirmation of what did not happen: the display as it stands,
        // or the message again.
        display->Announce(
            key == backspace && !shown.MessageStands() ? std::string(keypad::kNothingToDelete) : shown.Text());
        return;
    case Outcome::Done: break;
    }
    const keypad::Key* row = keypad::Find(key->Name());
    if (key == store || key == add || key == clear) {
        DescribeMemory(registers);
        const std::string number = AsWritten(shown.Text());
        if (key == clear)
            display->Announce(std::string(keypad::kMemoryCleared));
        else if (key == store)
            display->Announce(std::string(keypad::kMemoryStored) + number);
        else
            display->Announce(std::string(keypad::kMemoryAdded) + number + std::string(keypad::kHintJoin) +
                std::string(keypad::kMemoryHolds) + FloatToStr(registers.Memory()));
        return;
    }
    // An operation says the number it waits with, which the key's echo does not: 12 plusz.
    if (row && !row->confirmation.empty()) {
        display->Announce(AsWritten(shown.Text()) + " " + std::string(row->confirmation));
        return;
    }
    // MR the number it recalled, the comma the number it goes on: the display.
    if (key == recall || key == comma) {
        display->Announce(shown.Text());
        return;
    }
    // The display's change says itself; where there is none, C and CE say
    // their name, any other key what the display shows.
    if (shown.Text() == shownBefore)
        display->Announce(key == clearEntry || key == clearAll ? WordFor(key) : shown.Text());
}

void ScreenReader::SayShown(const std::string& shown)
{
    display->Announce(shown);
}

void ScreenReader::Copied(const std::string& number)
{
    display->Announce(std::string(keypad::kCopied) + number);
}

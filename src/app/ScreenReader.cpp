// SPDX-License-Identifier: MIT
#include "ScreenReader.h"

#include <string>
#include <utility>

#include "Buttons.h"
#include "DisplayState.h"
#include "ExtCtrls.h"
#include "Keypad.h"
#include "StdCtrls.h"
#include "Szamologep.h"
#include "sysutils.h"

ScreenReader::ScreenReader(TMemo* display, const std::function<TBitBtn*(std::string_view control)>& keyNamed)
    : display(display), keyNamed(keyNamed), recall(keyNamed("btnMR")), clear(keyNamed("btnMC")),
      store(keyNamed("btnMS")), add(keyNamed("btnMPlusz"))
{
}

void ScreenReader::Describe(TPanel* about, TBitBtn* aboutClose)
{
    // The captions stay what is drawn; a key whose caption is no word is named in words.
    for (const keypad::Key& row : keypad::kKeys) {
        TBitBtn* key = keyNamed(row.control);
        if (!row.name.empty())
            key->SetAccessibleName(std::string(row.name));
        DescribeKey(key, row.description);
    }
    DescribeKey(recall, keypad::kMemoryEmpty);
    DescribeKey(clear, keypad::kMemoryEmpty);
    display->SetAccessibleName(std::string(keypad::kDisplayName));
    display->SetAccessibleDescription(std::string(keypad::kDisplayDescription));
    aboutClose->SetAccessibleName(std::string(keypad::kAboutCloseName));
    aboutClose->SetHint(std::string(keypad::kAboutCloseName));
    about->SetDialogName(std::string(keypad::kAboutName));
    display->SetAnnounceChanges(true);
}

void ScreenReader::DescribeKey(TBitBtn* key, std::string_view description)
{
    key->SetAccessibleDescription(std::string(description));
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
    DescribeKey(recall, held);
    DescribeKey(clear, held);
}

std::string ScreenReader::WordFor(const TBitBtn* key) const
{
    const keypad::Key* row = keypad::Find(key->Name());
    if (row && !row->confirmation.empty())
        return std::string(row->confirmation);
    return row && !row->name.empty() ? std::string(row->name) : key->Caption();
}

void ScreenReader::Confirm(
    const TBitBtn* key, const std::string& shownBefore, const DisplayState& shown, const Szamologep& registers)
{
    // The display tells its own change; a memory key says what it did with
    // the number shown, and MR the number it recalled; where the display
    // stays as it was, the key's word, or the message again.
    if (key == recall) {
        display->Announce(shown.Text());
        return;
    }
    const bool stored = (key == store || key == add) && !shown.MessageStands();
    if (stored || key == clear) {
        DescribeMemory(registers);
        display->Announce(key == clear
                ? std::string(keypad::kMemoryCleared)
                : std::string(key == store ? keypad::kMemoryStored : keypad::kMemoryAdded).append(shown.Text()));
        return;
    }
    if (shown.Text() == shownBefore)
        display->Announce(shown.MessageStands() ? shown.Text() : WordFor(key));
}

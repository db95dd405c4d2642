// SPDX-License-Identifier: MIT
// What a screen reader hears of the window beyond the keys' captions: their
// names in words, their descriptions and tooltips, what the memory holds, and
// the word that confirms a press which leaves the display as it was.
#include <map>
#include <string>

#include "Pelikon_unit.h"
#include "ScreenReaderTexts.h"
#include "sysutils.h"

void TForm1::DescribeForScreenReaders()
{
    // The captions stay what is drawn; a key whose caption is no word is named in words.
#define PELIKON_NAME(Control, Text)                                                                                    \
    Control->SetAccessibleName(Text);                                                                                  \
    spokenNames[Control] = Text;
    PELIKON_ACCESSIBLE_NAMES(PELIKON_NAME)
#undef PELIKON_NAME
    std::map<const TControl*, std::string> descriptions;
#define PELIKON_DESCRIBE(Control, Text) descriptions[Control] = Text;
    PELIKON_DESCRIPTIONS(PELIKON_DESCRIBE)
#undef PELIKON_DESCRIBE
    Edit1->SetAccessibleDescription(descriptions[Edit1]);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* key = dynamic_cast<TBitBtn*>(Components(i)))
            DescribeKey(key, descriptions[key]);
#define PELIKON_DIALOG(Panel, Text) Panel->SetDialogName(Text);
    PELIKON_DIALOG_NAMES(PELIKON_DIALOG)
#undef PELIKON_DIALOG
    // Every change of the display is heard, wherever the focus is.
    Edit1->SetAnnounceChanges(true);
}

void TForm1::DescribeKey(TBitBtn* key, const std::string& description)
{
    key->SetAccessibleDescription(description);
    // A sighted user reads in the tooltip what a screen reader says beyond the caption.
    const auto named = spokenNames.find(key);
    std::string hint = named == spokenNames.end() ? "" : named->second;
    if (!hint.empty() && !description.empty())
        hint += PELIKON_HINT_JOIN;
    key->SetHint(hint + description);
}

void TForm1::DescribeMemory()
{
    const std::string held =
        calc.MemoryUsed() ? PELIKON_MEMORY_HOLDS + FloatToStr(calc.Memory()) : PELIKON_MEMORY_EMPTY;
    DescribeKey(btnMR, held);
    DescribeKey(btnMC, held);
}

std::string TForm1::WordFor(const TBitBtn* key) const
{
    // NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a member and a literal
#define PELIKON_CONFIRMED(Key, Text)                                                                                   \
    if (key == Key)                                                                                                    \
        return Text;
    PELIKON_CONFIRMATIONS(PELIKON_CONFIRMED)
#undef PELIKON_CONFIRMED
    // NOLINTEND(bugprone-macro-parentheses)
    const auto named = spokenNames.find(key);
    return named == spokenNames.end() ? key->Caption() : named->second;
}

void TForm1::Confirm(TBitBtn* key, const std::string& shownBefore)
{
    // A screen reader hears what a press did: the display tells its own
    // change; a memory key says what it did with the number shown, and MR
    // the number it recalled; where the display stays as it was, the key's
    // word, or the message again.
    const std::string shown = Edit1->Text();
    if (key == btnMR) {
        Edit1->Announce(shown);
        return;
    }
    const bool stored = (key == btnMS || key == btnMPlusz) && !MessageStands();
    if (stored || key == btnMC) {
        DescribeMemory();
        Edit1->Announce(key == btnMC ? std::string(PELIKON_MEMORY_CLEARED)
                                     : (key == btnMS ? PELIKON_MEMORY_STORED : PELIKON_MEMORY_ADDED) + shown);
        return;
    }
    if (shown == shownBefore)
        Edit1->Announce(MessageStands() ? shown : WordFor(key));
}

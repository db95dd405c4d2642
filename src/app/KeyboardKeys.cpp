// SPDX-License-Identifier: MIT
// The keyboard: which keypad key a key press presses, the way a click
// presses it, and the copy and paste keys.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Clipbrd.h"
#include "EntryText.h"
#include "PastedNumber.h"
#include "Pelikon_unit.h"
#include "VirtualKeys.h"

namespace {

bool MainRowDigit(Word key)
{
    return key >= VK_0 && key <= VK_0 + 9;
}

// The number shown as the calculator writes it, without the comma that ends
// a whole number being typed (7, is 7); any other text as it stands.
std::string CopiedText(const std::string& display)
{
    std::optional<std::string> written = TypedForm(display);
    if (!written)
        return display;
    if (written->ends_with(','))
        written->pop_back();
    return *written;
}

}  // namespace

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    keyDown = Key;
    if (TBitBtn* key = KeyOfKeyDown(Key, Shift)) {
        Key = 0;
        key->Click();
    } else if (CopyOrPaste(Key, Shift)) {
        Key = 0;
    }
}

void TForm1::FormKeyPress(TObject*, std::string& Key)
{
    TBitBtn* key = KeyOfCharacter(Key);
    // A main-row digit whose character is no key's (Shift+1 on a US
    // keyboard types !, on a French one the digit key types é) enters its digit.
    if (!key && MainRowDigit(keyDown))
        key = digitButtons.at(keyDown - VK_0);
    if (!key)
        return;
    Key.clear();  // typed into the display, it would be entered twice
    key->Click();
}

TBitBtn* TForm1::KeyOfKeyDown(Word key, TShiftState shift) const
{
    const bool ctrl = shift.Contains(TShiftState::ssCtrl);
    const bool alt = shift.Contains(TShiftState::ssAlt);
    // In the display these edit its text, as in any text field.
    const bool edits = Edit1->Focused() || ctrl || alt;
    switch (key) {
    // Wherever the focus is, but on the About panel's X, which it presses as
    // in any dialog.
    case VK_RETURN: return BitBtn4->Focused() ? nullptr : btnEgyenlo;
    case VK_ESCAPE: return BitBtn3;  // while the About panel shows, its X takes Escape first
    case VK_DECIMAL: return BitBtn19;
    case VK_DELETE: return edits ? nullptr : BitBtn2;
    case VK_BACK: return edits ? nullptr : BitBtn1;
    default: break;
    }
    // With Ctrl or Alt a digit key types no character: it enters its digit.
    if ((ctrl || alt) && MainRowDigit(key))
        return digitButtons.at(key - VK_0);
    return nullptr;
}

TBitBtn* TForm1::KeyOfCharacter(std::string_view character) const
{
    if (character.size() == 1 && character[0] >= '0' && character[0] <= '9')
        return digitButtons.at(character[0] - '0');
    // The keys whose caption is one character; the point is a decimal sign
    // too, and × and ÷, which some layouts type, are the keys' * and /.
    const std::pair<std::string_view, TBitBtn*> keys[] = {{"+", btnPlusz}, {"-", btnMinusz}, {"*", btnSzorzas},
        {"/", btnOsztas}, {"=", btnEgyenlo}, {"%", btnSzazalek}, {",", BitBtn19}, {".", BitBtn19},
        {"\u00D7", btnSzorzas}, {"\u00F7", btnOsztas}};
    for (const auto& [typed, key] : keys)
        if (character == typed)
            return key;
    return nullptr;
}

bool TForm1::CopyOrPaste(Word key, TShiftState shift)
{
    const bool ctrl = shift.Contains(TShiftState::ssCtrl);
    const bool withShift = shift.Contains(TShiftState::ssShift);
    if (shift.Contains(TShiftState::ssAlt) || ctrl == withShift)
        return false;  // Ctrl or Shift alone
    if (ctrl && (key == 'C' || key == VK_INSERT)) {
        // A selection in the display is copied by the display.
        if (Edit1->Focused() && Edit1->HasSelection())
            return false;
        Clipboard()->SetAsText(CopiedText(Edit1->Text()));
        return true;
    }
    if ((ctrl && key == 'V') || (withShift && key == VK_INSERT)) {
        // The display has a cursor to paste at only while it has the focus;
        // elsewhere a paste takes its place, as where a new number begins.
        if (Edit1->Focused())
            return false;
        Edit1->PasteOverAll();
        return true;
    }
    return false;
}

void TForm1::Edit1PasteText(TObject*, std::string& Text)
{
    Text = PastedNumber(Text);
}

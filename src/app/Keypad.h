// SPDX-License-Identifier: MIT
// The keypad's keys, one row each: the frame behind it, what a screen reader
// calls it and hears of a press, and the keyboard's keys that press it. The
// captions, places and colours are the form resource's. Plain constants with
// no includes of the window's, so that the start-up benchmark's plain-Qt
// twin of the window gives its widgets the same texts.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace keypad {

// A key of the keyboard that types no character, by its virtual-key code.
struct Shortcut {
    std::uint16_t key = 0;
    bool ctrl = false;
};

// The virtual-key codes the table names.
inline constexpr std::uint16_t kBackspace = 0x08, kEnter = 0x0D, kEscape = 0x1B, kDelete = 0x2E, kDecimal = 0x6E,
                               kF9 = 0x78;

struct Key {
    std::string_view control;  // its name in the form resource
    std::string_view frame;  // the orange frame behind it
    std::string_view name;  // in words, where the caption is a symbol or an abbreviation
    // What a press of an operation key says after the number it waits with.
    std::string_view confirmation;
    std::array<std::string_view, 4> characters;  // typed, they press the key
    Shortcut shortcut;  // a key that types no character, alone or with Ctrl, and presses it
    std::string_view keyboard;  // the keyboard's key for it, as its description names it; none for a digit
};

// In tab order. The keys of the classic desktop calculator with this keypad:
// @ is the square root, R the reciprocal, F9 the sign, Ctrl+M, R, L and P the memory.
inline constexpr std::array<Key, 27> kKeys = {{
    {"BitBtn1", "Shape1", "Utolsó számjegy törlése", "", {}, {kBackspace}, "Backspace"},
    {"BitBtn2", "Shape2", "Bejegyzés törlése", "", {}, {kDelete}, "Delete"},
    {"BitBtn3", "Shape3", "Törlés", "", {}, {kEscape}, "Esc"},
    {"btnMC", "Shape4", "Memória törlése", "", {}, {'L', true}, "Ctrl+L"},
    {"btnMR", "Shape5", "Memória előhívása", "", {}, {'R', true}, "Ctrl+R"},
    {"btnMS", "Shape6", "Memóriába mentés", "", {}, {'M', true}, "Ctrl+M"},
    {"btnMPlusz", "Shape7", "Memóriához adás", "", {}, {'P', true}, "Ctrl+P"},
    {"gomb7", "Shape8", "", "", {"7"}, {}, ""},
    {"gomb4", "Shape13", "", "", {"4"}, {}, ""},
    {"gomb1", "Shape18", "", "", {"1"}, {}, ""},
    {"gomb0", "Shape23", "", "", {"0"}, {}, ""},
    {"gomb8", "Shape9", "", "", {"8"}, {}, ""},
    {"gomb5", "Shape14", "", "", {"5"}, {}, ""},
    {"gomb2", "Shape19", "", "", {"2"}, {}, ""},
    {"btnNegalas", "Shape24", "Előjelváltás", "", {}, {kF9}, "F9"},
    {"gomb9", "Shape10", "", "", {"9"}, {}, ""},
    {"gomb6", "Shape15", "", "", {"6"}, {}, ""},
    {"gomb3", "Shape20", "", "", {"3"}, {}, ""},
    {"BitBtn19", "Shape25", "Tizedesvessző", "", {",", "."}, {kDecimal}, ", vagy ."},
    {"btnOsztas", "Shape11", "Osztás", "osztva", {"/", "\u00F7", ":"}, {}, "/ vagy :"},
    {"btnSzorzas", "Shape16", "Szorzás", "szorozva", {"*", "\u00D7", "x", "X"}, {}, "* vagy X"},
    {"btnMinusz", "Shape21", "Kivonás", "mínusz", {"-"}, {}, "-"},
    {"btnPlusz", "Shape26", "Összeadás", "plusz", {"+"}, {}, "+"},
    {"btnSzazalek", "Shape17", "Százalék", "", {"%"}, {}, "%"},
    {"btnReciprok", "Shape22", "Reciprok", "", {"r", "R"}, {}, "R"},
    {"btnEgyenlo", "Shape27", "Egyenlő", "", {"="}, {kEnter}, "= vagy Enter"},
    {"btnSqrt", "Shape12", "Négyzetgyök", "", {"@"}, {}, "@"},
}};

// Whether the table has a row for this control.
constexpr bool Has(std::string_view control)
{
    return std::ranges::any_of(kKeys, [control](const Key& key) { return key.control == control; });
}

// The row of a control, or null.
constexpr const Key* Find(std::string_view control)
{
    for (const Key& key : kKeys)
        if (key.control == control)
            return &key;
    return nullptr;
}

// The display, the About panel and its X.
inline constexpr std::string_view kDisplayName = "Kijelző";
inline constexpr std::string_view kDisplayDescription = "A beírt szám, az eredmény vagy az üzenet";
inline constexpr std::string_view kAboutName = "Névjegy";
inline constexpr std::string_view kAboutCloseName = "Bezárás";

// A key's description names its keyboard key after this; its tooltip is its
// name and its description, the parts joined so.
inline constexpr std::string_view kKeyboardKey = "Billentyű: ";
inline constexpr std::string_view kHintJoin = ". ";

// What MR and MC say of the memory, and what the memory keys say they did;
// the number follows the colon.
inline constexpr std::string_view kMemoryEmpty = "A memória üres";
inline constexpr std::string_view kMemoryHolds = "A memóriában: ";
inline constexpr std::string_view kMemoryStored = "Memóriába mentve: ";
inline constexpr std::string_view kMemoryAdded = "Memóriához adva: ";
inline constexpr std::string_view kMemoryCleared = "Memória törölve";

// What Backspace says when there is no digit to delete, and the copy key when it copies.
inline constexpr std::string_view kNothingToDelete = "Nincs mit törölni";
inline constexpr std::string_view kCopied = "Vágólapra másolva: ";

}  // namespace keypad

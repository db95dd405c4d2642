// SPDX-License-Identifier: MIT
// What a screen reader hears of the window beyond the keys' captions, as
// tables of control and text. Plain literals and no includes, so that the
// start-up benchmark's plain-Qt twin of the window (bench/twin/) gives its
// widgets the same texts without the window's code.
#pragma once

// clang-format off
// What each key is called in words where its caption is a symbol or an
// abbreviation (a digit is read as the number it is), and the names of the
// display and of the About panel's X.
#define PELIKON_ACCESSIBLE_NAMES(X)                                                                         \
    X(BitBtn1, "Utolsó számjegy törlése") X(BitBtn2, "Bejegyzés törlése") X(BitBtn3, "Törlés")              \
    X(btnMC, "Memória törlése") X(btnMR, "Memória előhívása") X(btnMS, "Memóriába mentés")                  \
    X(btnMPlusz, "Memóriához adás") X(btnNegalas, "Előjelváltás") X(BitBtn19, "Tizedesvessző")              \
    X(btnOsztas, "Osztás") X(btnSzorzas, "Szorzás") X(btnMinusz, "Kivonás") X(btnPlusz, "Összeadás")        \
    X(btnSzazalek, "Százalék") X(btnReciprok, "Reciprok") X(btnEgyenlo, "Egyenlő") X(btnSqrt, "Négyzetgyök") \
    X(Edit1, "Kijelző") X(BitBtn4, "Bezárás")

// What a control's name does not say. The memory keys say what memory holds
// (PELIKON_MEMORY_HOLDS and the number), here as at start.
#define PELIKON_MEMORY_EMPTY "A memória üres"
#define PELIKON_MEMORY_HOLDS "A memóriában: "
#define PELIKON_DIGIT_DESCRIPTION "Számjegy"
#define PELIKON_DESCRIPTIONS(X)                                                                             \
    X(btnMR, PELIKON_MEMORY_EMPTY) X(btnMC, PELIKON_MEMORY_EMPTY)                                           \
    X(gomb0, PELIKON_DIGIT_DESCRIPTION) X(gomb1, PELIKON_DIGIT_DESCRIPTION) X(gomb2, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb3, PELIKON_DIGIT_DESCRIPTION) X(gomb4, PELIKON_DIGIT_DESCRIPTION) X(gomb5, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb6, PELIKON_DIGIT_DESCRIPTION) X(gomb7, PELIKON_DIGIT_DESCRIPTION) X(gomb8, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb9, PELIKON_DIGIT_DESCRIPTION)                                                                     \
    X(Edit1, "A beírt szám, az eredmény vagy az üzenet")

// A key's tooltip is its name and its description, in this order, joined so.
#define PELIKON_HINT_JOIN ". "

// What a key press that leaves the display as it was says it did; a key not
// listed says its name. MS, M+ and MC say what they did with the number shown
// (the number follows the text), MR the number it recalled.
#define PELIKON_CONFIRMATIONS(X)                                                                            \
    X(btnPlusz, "plusz") X(btnMinusz, "mínusz") X(btnSzorzas, "szorozva") X(btnOsztas, "osztva")
#define PELIKON_MEMORY_STORED "Memóriába mentve: "
#define PELIKON_MEMORY_ADDED "Memóriához adva: "
#define PELIKON_MEMORY_CLEARED "Memória törölve"

// Panels that are dialogs inside the window, and their names.
#define PELIKON_DIALOG_NAMES(X) X(Panel1, "Névjegy")
// clang-format on

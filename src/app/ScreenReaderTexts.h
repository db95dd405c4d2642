// SPDX-License-Identifier: MIT
// What a screen reader hears of the window beyond the keys' captions, as
// tables of control and text. Plain literals and no includes, so that the
// start-up benchmark's plain-Qt twin of the window (bench/twin/) gives its
// widgets the same texts without the window's code.
#pragma once

// What each key does, in words a listener understands, and what the display shows.
// clang-format off
#define PELIKON_DIGIT_DESCRIPTION "Számjegy"
#define PELIKON_DESCRIPTIONS(X)                                                                             \
    X(btnSqrt, "Négyzetgyök") X(btnReciprok, "Reciprok") X(btnNegalas, "Előjelváltás")                      \
    X(btnMC, "Memória törlése") X(btnMR, "Memória előhívása") X(btnMS, "Tárolás a memóriába")               \
    X(btnMPlusz, "Hozzáadás a memóriához") X(BitBtn2, "Bejegyzés törlése") X(BitBtn3, "Törlés")             \
    X(BitBtn1, "Utolsó számjegy törlése") X(BitBtn19, "Tizedesvessző") X(btnPlusz, "Összeadás")             \
    X(btnMinusz, "Kivonás") X(btnSzorzas, "Szorzás") X(btnOsztas, "Osztás") X(btnEgyenlo, "Egyenlő")        \
    X(btnSzazalek, "Százalék")                                                                              \
    X(gomb0, PELIKON_DIGIT_DESCRIPTION) X(gomb1, PELIKON_DIGIT_DESCRIPTION) X(gomb2, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb3, PELIKON_DIGIT_DESCRIPTION) X(gomb4, PELIKON_DIGIT_DESCRIPTION) X(gomb5, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb6, PELIKON_DIGIT_DESCRIPTION) X(gomb7, PELIKON_DIGIT_DESCRIPTION) X(gomb8, PELIKON_DIGIT_DESCRIPTION) \
    X(gomb9, PELIKON_DIGIT_DESCRIPTION)                                                                     \
    X(Edit1, "A beírt szám, az eredmény vagy az üzenet")

// Names of controls whose caption would not say what they are.
#define PELIKON_ACCESSIBLE_NAMES(X) X(Edit1, "Kijelző") X(BitBtn4, "Bezárás")

// Panels that are dialogs inside the window, and their names.
#define PELIKON_DIALOG_NAMES(X) X(Panel1, "Névjegy")
// clang-format on

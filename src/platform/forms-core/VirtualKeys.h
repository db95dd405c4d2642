// SPDX-License-Identifier: MIT
// The virtual-key codes a key event carries, by their Windows names. The
// main-row digits and the letters have none there: their codes are the ASCII
// digits and capitals, VK_0 + d and VK_A + n.
#pragma once

#include "Classes.h"

constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_SHIFT = 16;
constexpr Word VK_CONTROL = 17;
constexpr Word VK_MENU = 18;  // Alt
constexpr Word VK_PAUSE = 19;
constexpr Word VK_CAPITAL = 20;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;
constexpr Word VK_NEXT = 34;
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_0 = '0';
constexpr Word VK_A = 'A';
constexpr Word VK_NUMPAD0 = 96;
constexpr Word VK_MULTIPLY = 106;
constexpr Word VK_ADD = 107;
constexpr Word VK_SUBTRACT = 109;
constexpr Word VK_DECIMAL = 110;
constexpr Word VK_DIVIDE = 111;
constexpr Word VK_F1 = 112;
constexpr Word VK_NUMLOCK = 144;
constexpr Word VK_SCROLL = 145;
constexpr Word VK_OEM_1 = 186;  // ; on a US keyboard
constexpr Word VK_OEM_PLUS = 187;
constexpr Word VK_OEM_COMMA = 188;
constexpr Word VK_OEM_MINUS = 189;
constexpr Word VK_OEM_PERIOD = 190;
constexpr Word VK_OEM_2 = 191;  // / on a US keyboard

// A menu item's shortcut: the virtual-key code with the modifiers added.
constexpr Word scShift = 0x2000;
constexpr Word scCtrl = 0x4000;
constexpr Word scAlt = 0x8000;

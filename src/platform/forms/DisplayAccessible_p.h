// SPDX-License-Identifier: MIT
// The display's accessible interface. Every text query answers at once,
// wherever its offset is; the text is one run of attributes; and an edit
// through the accessibility bus obeys the display's own rules, as one typed.
// Private to the form library.
#pragma once

class DisplayEdit;
class QAccessibleInterface;

QAccessibleInterface* NewDisplayAccessible(DisplayEdit* edit);

// The bus's paste at a place in the display's text, as a click there and a
// paste make it; false when the target is no display or nothing is pasted.
bool PasteIntoDisplay(QAccessibleInterface* target, int position);

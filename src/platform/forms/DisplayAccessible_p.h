// SPDX-License-Identifier: MIT
// The display's accessible interface. Every text query answers at once,
// wherever its offset is; the text is one run of attributes; and an edit
// through the accessibility bus obeys the display's own rules, as one typed.
// Private to the form library.
#pragma once

class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* NewDisplayAccessible(QLineEdit* edit);

// SPDX-License-Identifier: MIT
// A panel that is a dialog inside its window holds the focus while shown:
// it takes it when it opens (a screen reader follows the focus there) and
// gives it back to the control that had it when it closes. Private to the
// form library.
#pragma once

class TWinControl;

void HoldFocusWhileShown(TWinControl* panel);

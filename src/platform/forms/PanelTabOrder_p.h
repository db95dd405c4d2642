// SPDX-License-Identifier: MIT
// A panel that is a dialog inside its window holds the focus while shown
// (DialogPanelFocus.h): it takes it on its first tab stop by the controls' tab
// order, and gives it back to the control that had it. Private to the form
// library.
#pragma once

class TWinControl;

void HoldFocusWhileShown(TWinControl* panel);

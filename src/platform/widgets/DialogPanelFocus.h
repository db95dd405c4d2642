// SPDX-License-Identifier: MIT
// A panel that is a dialog inside its window holds the focus while shown:
// it takes it when it opens (a screen reader follows the focus there), Tab
// goes round its own controls alone, the controls it covers are hidden from a
// screen reader, and it gives the focus back to the control that had it when
// it closes. Plain Qt: what the panel's tab stops are, and which widgets the
// focus may go back to, are the caller's.
#pragma once

#include <functional>
#include <vector>

class QWidget;

struct PanelFocusRules {
    // The panel's tab stops in order, the first that can take the focus gets it.
    std::function<std::vector<QWidget*>()> tabStops;
    // Whether a widget outside the panel is one the focus goes back to.
    std::function<bool(const QWidget*)> returnsTo;
};

// Watches the panel for as long as it lives.
void HoldFocusWhileShown(QWidget* panel, PanelFocusRules rules);

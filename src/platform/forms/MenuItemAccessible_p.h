// SPDX-License-Identifier: MIT
// The accessible interface of a form's menu item: Qt's, in screen pixels,
// checkable where it is, and with its shortcut as the accelerator of its
// key binding, where a screen reader reads it out beside the caption.
// Private to the form library.
#pragma once

class QAccessibleInterface;
class QAction;

// None for an action of no form's menu.
QAccessibleInterface* NewMenuItemAccessible(QAction* action);

// SPDX-License-Identifier: MIT
// What a modal box holds back: while one is open, nothing under it acts,
// however it is pressed (the keyboard, a click, the accessibility bus, a
// click queued before the box opened). Private to the form library.
#pragma once

class QWidget;

// Whether a modal box other than the widget's own window is open; with no
// widget, whether any is.
bool UnderModalBox(const QWidget* widget = nullptr);

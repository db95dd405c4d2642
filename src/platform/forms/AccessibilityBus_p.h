// SPDX-License-Identifier: MIT
// What comes to the window over the accessibility bus, bounded before Qt's
// own bridge to the bus sees it: the bridge trusts the arguments a call
// brings, its offsets and lengths, and reads the clipboard itself, waiting
// on its owner. Private to the form library.
#pragma once

// Once the bridge has started, and from then on, every call to the window
// goes through the bounds first. Once is enough.
void BoundAccessibilityBus();

// SPDX-License-Identifier: MIT
// What the accessibility bus sees of the form library's controls: our own
// accessible interfaces, so that geometry is in screen pixels at any scale,
// the display's text queries always answer, and a panel can be a dialog.
// Private to the form library.
#pragma once

// Installs them for every control made from here on; once is enough.
void UsePlatformAccessibility();

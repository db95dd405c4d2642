// SPDX-License-Identifier: MIT
// The toolkit's own texts in the window's language.
#pragma once

// Installs Qt's Hungarian translation, whatever the locale, so that what Qt
// itself shows (the display's context menu, the message box's button)
// speaks as the window does; Qt's English stays where it is not installed.
// To be called once the application object exists.
void InstallQtTranslation();

// SPDX-License-Identifier: MIT
// The desktop's clipboard, for what the program copies. What a user pastes
// comes in through the display's own paste (TMemo), which reads it with
// care for owners that stall or send too much.
#pragma once

#include <string>

class TClipboard {
public:
    // Other programs then paste this text (UTF-8).
    void SetAsText(const std::string& text);
};

TClipboard* Clipboard();

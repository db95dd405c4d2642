// SPDX-License-Identifier: MIT
// The session bus the toolkit talks to (accessibility, menus, themes).
#pragma once

// Without a running session bus, points the toolkit at where a desktop's bus
// would be instead of letting it start one of its own; to be called before
// the toolkit starts.
void UseOnlyARunningSessionBus();

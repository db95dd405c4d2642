// SPDX-License-Identifier: MIT
// Every call from the toolkit into a handler goes through here: Qt forbids
// exceptions in its event loop, so what escapes goes to the application.
#pragma once

#include <functional>

void Guarded(const std::function<void()>& call);

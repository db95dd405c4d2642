// SPDX-License-Identifier: MIT
// Every call from the toolkit into a handler goes through here: Qt forbids
// exceptions in its event loop, so what escapes goes to the application.
// Private to the form library.
#pragma once

#include <functional>

class Exception;

void Guarded(const std::function<void()>& call);

// Where Guarded hands what escapes: the application's HandleException, set
// when the application object is made. Without one, its message goes to stderr.
using TEscapedException = void (*)(Exception& E);
void SetEscapedExceptionHandler(TEscapedException handler);

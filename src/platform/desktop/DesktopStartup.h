// SPDX-License-Identifier: MIT
// The toolkit started as the program starts it on a desktop session: on the
// session's running bus or none, in the classic look and its own colours,
// with the form's font families found, Qt's own texts in Hungarian and the
// program's icon.
#pragma once

#include <functional>
#include <string>

// `makeApplication(argc, argv)` creates the application object; Qt keeps
// argc and argv, which live as long as the process and hold `name` alone:
// the program takes no command line. `name` is also the application's name,
// and `icon` the path of a PNG in Qt's resources.
void StartDesktopToolkit(
    const std::string& name, const char* icon, const std::function<void(int& argc, char** argv)>& makeApplication);

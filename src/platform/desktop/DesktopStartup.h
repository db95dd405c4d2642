// SPDX-License-Identifier: MIT
// The toolkit started as the program starts it on a desktop session: on the
// session's running bus or none, in the classic look and its own colours,
// with the form's font families found, Qt's own texts in Hungarian and the
// program's icon.
#pragma once

#include <functional>
#include <string>

class QApplication;

// `makeApplication(argc, argv)` creates the application object, which is
// returned, the caller's to delete. Qt keeps argc and argv, which live as
// long as the process and hold `name` alone: the program takes no command
// line. `name` is also the application's name, and `icon` the path of a PNG
// in Qt's resources.
QApplication* StartDesktopToolkit(const std::string& name, const char* icon,
    const std::function<QApplication*(int& argc, char** argv)>& makeApplication);

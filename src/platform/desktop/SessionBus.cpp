// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

void UseOnlyARunningSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    // A desktop session runs its bus here; libdbus finds it by itself.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string socket =
        (runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(getuid())) + "/bus";
    struct stat info { };
    if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        return;
    // Otherwise libdbus would fork and exec dbus-launch to start a bus for
    // this one window, and leak what it read if that fails. There is nobody
    // to talk to on a bus started that way: name the missing one instead, so
    // the connection simply fails.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
}

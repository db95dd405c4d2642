// SPDX-License-Identifier: MIT
#include "ProgramName_p.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

const std::string& ProgramName()
{
    // Read once, as the program starts: once an upgrade replaces the file,
    // the kernel's link to it says "(deleted)".
    static const std::string name = [] {
        char file[PATH_MAX];
        const ssize_t size = readlink("/proc/self/exe", file, sizeof file);
        if (size > 0 && static_cast<std::size_t>(size) < sizeof file) {
            const std::string_view path(file, static_cast<std::size_t>(size));
            const std::string_view last = path.substr(path.rfind('/') + 1);
            if (!last.empty())
                return std::string(last);
        }
        return std::string(program_invocation_short_name);  // no /proc: the name it was started by
    }();
    return name;
}

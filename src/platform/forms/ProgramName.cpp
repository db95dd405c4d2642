// SPDX-License-Identifier: MIT
#include "ProgramName_p.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

const std::string& ProgramName()
{
    // Read once, as the program starts: once an upgrade replaces the file,
    // the kernel's link to it says "(deleted)".
    static const std::string name = [] {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error && file.has_filename())
            return file.filename().string();
        return std::string(program_invocation_short_name);  // no /proc: the name it was started by
    }();
    return name;
}

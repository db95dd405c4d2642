// Data compiled into the program (form resources, the icon), found by name.
#pragma once

#include <cstddef>
#include <string_view>

struct TResourceRegistration {
    TResourceRegistration(const char* name, const unsigned char* data, std::size_t size);
};

// Empty when nothing of that name was compiled in.
std::string_view FindResource(std::string_view name);

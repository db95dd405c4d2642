/*
 * Keeps a table from names to views of registered bytes, which are not copied and must outlive
 * their use.
 */
#include "Resources.h"

#include <map>
#include <string>

namespace {

std::map<std::string, std::string_view, std::less<>>& Registry()
{
    // Built on first call, so even a registration during static initialisation finds it ready.
    static std::map<std::string, std::string_view, std::less<>> registry;
    return registry;
}

}  // namespace

TResourceRegistration::TResourceRegistration(const char* name, const unsigned char* data, std::size_t size)
{
    // A repeated name replaces the earlier view.
    Registry()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string_view FindResource(std::string_view name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? std::string_view() : it->second;
}

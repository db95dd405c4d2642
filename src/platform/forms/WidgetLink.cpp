// SPDX-License-Identifier: MIT
#include "WidgetLink_p.h"

#include <unordered_map>

namespace {

// A table of our own rather than a property on each widget: setting a
// dynamic property sends an event and allocates for every control at start.
std::unordered_map<const QObject*, TControl*>& Links()
{
    static auto* links = [] {
        auto* made = new std::unordered_map<const QObject*, TControl*>;  // lives as long as the process
        made->reserve(128);  // a window's controls, without growing one by one
        return made;
    }();
    return *links;
}

}  // namespace

void LinkWidget(const QObject* widget, TControl* control)
{
    Links()[widget] = control;
}

void UnlinkWidget(const QObject* widget)
{
    Links().erase(widget);
}

TControl* LinkedControl(const QObject* widget)
{
    const auto& links = Links();
    const auto found = links.find(widget);
    return found == links.end() ? nullptr : found->second;
}

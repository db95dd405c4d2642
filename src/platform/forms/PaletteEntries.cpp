// SPDX-License-Identifier: MIT
#include "PaletteEntries_p.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Colours a widget from a list of entries and lets widgets with equal palettes and entries reuse
// one finished QPalette. SetPaletteEntries drops the entries the widget already shows, looks for a
// match in the shared list, and otherwise builds the palette and keeps it while there is room.
struct SharedPalette {
    QPalette base;
    std::vector<PaletteEntry> entries;
    QPalette result;
};

std::vector<SharedPalette>& Shared()
{
    static auto* shared = new std::vector<SharedPalette>;  // lives as long as the process
    return *shared;
}

constexpr std::size_t kKeptAtMost = 16;  // a form has a handful of colour schemes

bool Differs(const QPalette& palette, const PaletteEntry& e)
{
    if (e.group != QPalette::All)
        return palette.color(e.group, e.role) != e.color;
    // One group with another colour is enough for the entry to be needed.
    constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    return std::ranges::any_of(kGroups, [&](QPalette::ColorGroup g) { return palette.color(g, e.role) != e.color; });
}

}  // namespace

void SetPaletteEntries(QWidget* widget, std::span<PaletteEntry> entries)
{
    const QPalette& have = widget->palette();
    const auto inherited =
        std::remove_if(entries.begin(), entries.end(), [&](const PaletteEntry& e) { return !Differs(have, e); });
    const std::span<const PaletteEntry> needed(entries.begin(), inherited);
    if (needed.empty())
        return;
    // Palette equality compares colours, not which of them were set explicitly, so the resolve
    // mask is compared too.
    for (const SharedPalette& s : Shared())
        if (std::ranges::equal(s.entries, needed) && s.base.resolveMask() == have.resolveMask() && s.base == have) {
            widget->setPalette(s.result);
            return;
        }
    QPalette p = have;
    for (const PaletteEntry& e : needed)
        p.setColor(e.group, e.role, e.color);
    // With 16 kept, a new palette is still set, just not shared.
    if (Shared().size() < kKeptAtMost)
        Shared().push_back({have, {needed.begin(), needed.end()}, p});
    widget->setPalette(p);
}

void ForgetSharedPalettes()
{
    Shared().clear();
}

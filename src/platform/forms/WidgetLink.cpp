// SPDX-License-Identifier: MIT
#include "WidgetLink_p.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A table of our own rather than a property on each widget: setting a
// dynamic property sends an event and allocates for every control at start.
// Open addressing by the widget's address, as a node for each link would
// cost an allocation of its own; at most half full, so a run stays short.
class Links {
public:
    void Put(const QObject* widget, TControl* control)
    {
        if (!widget)
            return;  // a free slot's mark
        if ((count + 1) * 2 > slots.size())
            Grow();
        Slot& slot = slots[Find(widget)];
        if (!slot.widget) {
            slot.widget = widget;
            ++count;
        }
        slot.control = control;
    }

    TControl* Get(const QObject* widget) const
    {
        if (slots.empty())
            return nullptr;
        const Slot& slot = slots[Find(widget)];
        return slot.widget ? slot.control : nullptr;
    }

    void Erase(const QObject* widget)
    {
        if (slots.empty())
            return;
        std::size_t hole = Find(widget);
        if (!slots[hole].widget)
            return;
        // The links after it in its run that it stood between them and their
        // own slot move up, so that every run has no gap.
        const std::size_t mask = slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots[next].widget; next = (next + 1) & mask) {
            const std::size_t home = Home(slots[next].widget);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots[hole] = slots[next];
                hole = next;
            }
        }
        slots[hole] = {};
        --count;
    }

private:
    struct Slot {
        const QObject* widget = nullptr;
        TControl* control = nullptr;
    };

    std::size_t Home(const QObject* widget) const
    {
        // Fibonacci hashing: the high bits of the product mix all of the address's.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(widget) * 0x9E3779B97F4A7C15ULL) >> shift);
    }

    // The widget's slot, or the free one that ends its run.
    std::size_t Find(const QObject* widget) const
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = Home(widget);
        while (slots[at].widget && slots[at].widget != widget)
            at = (at + 1) & mask;
        return at;
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 128 : old.size() * 2, Slot {});  // a window's controls, without growing
        shift = 64 - std::countr_zero(slots.size());
        count = 0;
        for (const Slot& slot : old)
            if (slot.widget)
                Put(slot.widget, slot.control);
    }

    std::vector<Slot> slots;  // a power of two of them
    std::size_t count = 0;
    int shift = 64;
};

Links& TheLinks()
{
    static auto* links = new Links;  // lives as long as the process
    return *links;
}

}  // namespace

void LinkWidget(const QObject* widget, TControl* control)
{
    TheLinks().Put(widget, control);
}

void UnlinkWidget(const QObject* widget)
{
    TheLinks().Erase(widget);
}

TControl* LinkedControl(const QObject* widget)
{
    return TheLinks().Get(widget);
}

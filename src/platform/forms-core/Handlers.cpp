// SPDX-License-Identifier: MIT
#include "Handlers.h"

// A bound event holds the form and the table's own entry: small enough for
// the event to need no memory of its own.

TNotifyEvent THandlerTable::Notify(std::string_view name, TComponent* form) const
{
    // Only handlers of this signature are searched: a name published with another one gives an
    // empty event here.
    const auto* entry = Find(notify, name);
    if (!entry)
        return {};
    // Points into the deque, where entries stay put. As Put replaces the handler within its entry,
    // a name added again also changes events already bound.
    const auto* call = &entry->call;
    return [call, form](TObject* sender) { (*call)(form, sender); };
}

TMouseMoveEvent THandlerTable::MouseMove(std::string_view name, TComponent* form) const
{
    const auto* entry = Find(mouseMove, name);
    if (!entry)
        return {};
    const auto* call = &entry->call;
    return [call, form](TObject* sender, TShiftState shift, int x, int y) { (*call)(form, sender, shift, x, y); };
}

TKeyEvent THandlerTable::Key(std::string_view name, TComponent* form) const
{
    const auto* entry = Find(key, name);
    if (!entry)
        return {};
    const auto* call = &entry->call;
    // The key goes on by reference, so what the handler writes to it reaches whoever raised the
    // event.
    return [call, form](TObject* sender, Word& k, TShiftState shift) { (*call)(form, sender, k, shift); };
}

TTextEvent THandlerTable::Text(std::string_view name, TComponent* form) const
{
    const auto* entry = Find(text, name);
    if (!entry)
        return {};
    const auto* call = &entry->call;
    return [call, form](TObject* sender, std::string& t) { (*call)(form, sender, t); };
}

bool THandlerTable::Has(std::string_view name) const
{
    // True for a name of any kind, so Has can be true where Notify returns an empty event.
    return Find(notify, name) || Find(mouseMove, name) || Find(key, name) || Find(text, name);
}

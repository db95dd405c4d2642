// SPDX-License-Identifier: MIT
#include "Handlers.h"

// A bound event holds the form and the table's own entry: small enough for
// the event to need no memory of its own.

TNotifyEvent THandlerTable::Notify(std::string_view name, TComponent* form) const
{
    auto it = Find(notify, name);
    if (it == notify.end())
        return {};
    const auto* call = &it->second;
    return [call, form](TObject* sender) { (*call)(form, sender); };
}

TMouseMoveEvent THandlerTable::MouseMove(std::string_view name, TComponent* form) const
{
    auto it = Find(mouseMove, name);
    if (it == mouseMove.end())
        return {};
    const auto* call = &it->second;
    return [call, form](TObject* sender, TShiftState shift, int x, int y) { (*call)(form, sender, shift, x, y); };
}

TKeyEvent THandlerTable::Key(std::string_view name, TComponent* form) const
{
    auto it = Find(key, name);
    if (it == key.end())
        return {};
    const auto* call = &it->second;
    return [call, form](TObject* sender, Word& k, TShiftState shift) { (*call)(form, sender, k, shift); };
}

TTextEvent THandlerTable::Text(std::string_view name, TComponent* form) const
{
    auto it = Find(text, name);
    if (it == text.end())
        return {};
    const auto* call = &it->second;
    return [call, form](TObject* sender, std::string& t) { (*call)(form, sender, t); };
}

bool THandlerTable::Has(std::string_view name) const
{
    return Find(notify, name) != notify.end() || Find(mouseMove, name) != mouseMove.end() ||
        Find(key, name) != key.end() || Find(text, name) != text.end();
}

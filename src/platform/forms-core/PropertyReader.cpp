// SPDX-License-Identifier: MIT
#include "PropertyReader.h"

#include <limits>

#include "Handlers.h"
#include "sysutils.h"

// Turns one parsed property value into the type a control wants, or throws. Each typed reader
// checks the value's kind before it uses the value, mostly through Expect, which Boolean and the
// event readers reach by way of Identifier. The event readers share Handler and differ only in the
// lookup they pass it. A refusal ends in Fail, which never returns, so no reader needs a fallback
// value.
void TPropertyReader::Fail(std::string_view what) const
{
    throw Exception(ResourceErrorMessage(property.line, std::string(property.name) + ": " + std::string(what)));
}

void TPropertyReader::Expect(TResourceValue::Kind kind, std::string_view what) const
{
    if (property.value.kind != kind)
        Fail(std::string(what) + " kell");
}

int TPropertyReader::Integer() const
{
    Expect(TResourceValue::Kind::Integer, "egész szám");
    const long long v = property.value.integer;
    // Compared as long long, before the cast narrows it: 2147483647 passes, 2147483648 is refused.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail("túl nagy szám");
    return static_cast<int>(v);
}

std::string_view TPropertyReader::String() const
{
    Expect(TResourceValue::Kind::String, "szöveg");
    return property.value.text;
}

bool TPropertyReader::Boolean() const
{
    return Enum<bool>({{"True", true}, {"False", false}});
}

std::string_view TPropertyReader::Identifier() const
{
    Expect(TResourceValue::Kind::Identifier, "azonosító");
    return property.value.text;
}

const std::vector<std::string_view>& TPropertyReader::Set() const
{
    Expect(TResourceValue::Kind::Set, "halmaz");
    return property.value.items;
}

TColor TPropertyReader::Color() const
{
    // A number from 0 to 0xFFFFFF is taken as it stands. Any other kind goes on to Enum, whose
    // Identifier refuses all but a name.
    if (property.value.kind == TResourceValue::Kind::Integer) {
        const long long v = property.value.integer;
        if (v < 0 || v > 0xFFFFFF)
            Fail("érvénytelen szín");
        return static_cast<TColor>(v);
    }
    return Enum<TColor>(
        {{"clBlack", clBlack}, {"clRed", clRed}, {"clBlue", clBlue}, {"clWhite", clWhite}, {"clFuchsia", clFuchsia},
            {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}, {"clGrayText", clGrayText}});
}

template <class Event>
Event TPropertyReader::Handler(Event (THandlerTable::*lookup)(std::string_view, TComponent*) const) const
{
    // Read before the form is looked at, so a value that is no identifier fails even when nothing
    // is to be bound.
    const std::string_view name = Identifier();
    if (!form)
        return {};
    Event event = (handlers.*lookup)(name, form);
    if (event)
        return event;
    // Told apart only when the lookup failed: one lookup for a handler that fits.
    if (!handlers.Has(name))
        Fail("az űrlapnak nincs ilyen eseménykezelője: " + std::string(name));
    Fail("az eseménykezelő paraméterei nem illenek: " + std::string(name));
}

TNotifyEvent TPropertyReader::NotifyHandler() const
{
    return Handler(&THandlerTable::Notify);
}

TMouseMoveEvent TPropertyReader::MouseMoveHandler() const
{
    return Handler(&THandlerTable::MouseMove);
}

TKeyEvent TPropertyReader::KeyHandler() const
{
    return Handler(&THandlerTable::Key);
}

TTextEvent TPropertyReader::TextHandler() const
{
    return Handler(&THandlerTable::Text);
}

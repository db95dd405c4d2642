// SPDX-License-Identifier: MIT
// One property of a form resource as a control reads it. Every failure
// names the resource line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes.h"
#include "FormResource.h"
#include "Graphics.h"

class THandlerTable;

class TPropertyReader {
public:
    TPropertyReader(const TResourceProperty& property, TComponent* form, const THandlerTable& handlers)
        : property(property), form(form), handlers(handlers)
    {
    }

    const std::string& Name() const { return property.name; }

    int Integer() const;
    std::string String() const;
    bool Boolean() const;
    std::string Identifier() const;
    std::vector<std::string> Set() const;
    TColor Color() const;

    template <class E> E Enum(std::initializer_list<std::pair<const char*, E>> names) const
    {
        const std::string id = Identifier();
        for (const auto& [text, value] : names)
            if (id == text)
                return value;
        Fail("ismeretlen érték: " + id);
    }

    // The form's handler named by the value; a name the form lacks is an
    // error. A reader with no form checks that a handler is named, and binds none.
    TNotifyEvent NotifyHandler() const;
    TMouseMoveEvent MouseMoveHandler() const;
    TKeyEvent KeyHandler() const;
    TTextEvent TextHandler() const;

    [[noreturn]] void Fail(std::string_view what) const;

private:
    void Expect(TResourceValue::Kind kind, std::string_view what) const;
    template <class Event> Event Handler(Event (THandlerTable::*lookup)(std::string_view, TComponent*) const) const;

    const TResourceProperty& property;
    TComponent* form;
    const THandlerTable& handlers;
};

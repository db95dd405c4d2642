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

    std::string_view Name() const { return property.name; }

    // The texts are the resource's, valid as long as it is.
    int Integer() const;
    std::string_view String() const;
    bool Boolean() const;
    std::string_view Identifier() const;
    const std::vector<std::string_view>& Set() const;
    TColor Color() const;

    template <class E> E Enum(std::initializer_list<std::pair<std::string_view, E>> names) const
    {
        const std::string_view id = Identifier();
        for (const auto& [text, value] : names)
            if (id == text)
                return value;
        Fail("ismeretlen érték: " + std::string(id));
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

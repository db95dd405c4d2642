// SPDX-License-Identifier: MIT
// The table a form class publishes: handler name -> member function; the form
// reader binds the resource's events by these names. Qt can look methods up by
// name (QMetaObject::invokeMethod), but only in a Q_OBJECT class run through
// moc, with its handlers declared as slots or Q_INVOKABLE. The table keeps the
// program's own code free of Qt: TForm1 is a plain class and its handlers
// plain member functions.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Classes.h"

// Each entry knows its form's class; the reader hands it the form as the
// component it builds, so that this layer needs no window class. An event
// bound through the table calls the table's own entry: the table outlives
// the forms bound through it, as the one a form class publishes does.
class THandlerTable {
public:
    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*))
    {
        notify[name] = [handler](TComponent* form, TObject* sender) { (static_cast<Form*>(form)->*handler)(sender); };
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, TShiftState, int, int))
    {
        mouseMove[name] = [handler](TComponent* form, TObject* sender, TShiftState shift, int x, int y) {
            (static_cast<Form*>(form)->*handler)(sender, shift, x, y);
        };
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, Word&, TShiftState))
    {
        key[name] = [handler](TComponent* form, TObject* sender, Word& k, TShiftState shift) {
            (static_cast<Form*>(form)->*handler)(sender, k, shift);
        };
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, std::string&))
    {
        text[name] = [handler](TComponent* form, TObject* sender, std::string& t) {
            (static_cast<Form*>(form)->*handler)(sender, t);
        };
        return *this;
    }

    // Each returns an empty event when the table has no handler of that name and kind.
    TNotifyEvent Notify(std::string_view name, TComponent* form) const;
    TMouseMoveEvent MouseMove(std::string_view name, TComponent* form) const;
    TKeyEvent Key(std::string_view name, TComponent* form) const;
    TTextEvent Text(std::string_view name, TComponent* form) const;

    bool Has(std::string_view name) const;

private:
    template <class Map> static auto Find(const Map& map, std::string_view name) { return map.find(name); }

    // Looked up by the resource's own text, with no string made of it.
    std::map<std::string, std::function<void(TComponent*, TObject*)>, std::less<>> notify;
    std::map<std::string, std::function<void(TComponent*, TObject*, TShiftState, int, int)>, std::less<>> mouseMove;
    std::map<std::string, std::function<void(TComponent*, TObject*, Word&, TShiftState)>, std::less<>> key;
    std::map<std::string, std::function<void(TComponent*, TObject*, std::string&)>, std::less<>> text;
};

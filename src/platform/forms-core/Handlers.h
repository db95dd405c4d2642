// SPDX-License-Identifier: MIT
// The table a form class publishes: handler name -> member function; the form
// reader binds the resource's events by these names. Qt can look methods up by
// name (QMetaObject::invokeMethod), but only in a Q_OBJECT class run through
// moc, with its handlers declared as slots or Q_INVOKABLE. The table keeps the
// program's own code free of Qt: TForm1 is a plain class and its handlers
// plain member functions.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Classes.h"

// Each entry knows its form's class; the reader hands it the form as the
// component it builds, so that this layer needs no window class. An event
// bound through the table calls the table's own entry: the table outlives
// the forms bound through it, as the one a form class publishes does.
class THandlerTable {
public:
    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*))
    {
        Put(notify, name,
            [handler](TComponent* form, TObject* sender) { (static_cast<Form*>(form)->*handler)(sender); });
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, TShiftState, int, int))
    {
        Put(mouseMove, name, [handler](TComponent* form, TObject* sender, TShiftState shift, int x, int y) {
            (static_cast<Form*>(form)->*handler)(sender, shift, x, y);
        });
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, Word&, TShiftState))
    {
        Put(key, name, [handler](TComponent* form, TObject* sender, Word& k, TShiftState shift) {
            (static_cast<Form*>(form)->*handler)(sender, k, shift);
        });
        return *this;
    }

    template <class Form> THandlerTable& Add(const char* name, void (Form::*handler)(TObject*, std::string&))
    {
        Put(text, name, [handler](TComponent* form, TObject* sender, std::string& t) {
            (static_cast<Form*>(form)->*handler)(sender, t);
        });
        return *this;
    }

    // Each returns an empty event when the table has no handler of that name and kind.
    TNotifyEvent Notify(std::string_view name, TComponent* form) const;
    TMouseMoveEvent MouseMove(std::string_view name, TComponent* form) const;
    TKeyEvent Key(std::string_view name, TComponent* form) const;
    TTextEvent Text(std::string_view name, TComponent* form) const;

    bool Has(std::string_view name) const;

private:
    template <class Call> struct Entry {
        std::string name;
        Call call;
    };
    // A form publishes a few dozen handlers, each looked up about once: a
    // list read in turn costs less to make and to search than a tree. A
    // deque keeps every entry where it is as more are added.
    template <class Call> using Entries = std::deque<Entry<Call>>;

    // Looked up by the resource's own text, with no string made of it.
    template <class List> static auto* Find(List& entries, std::string_view name)
    {
        for (auto& e : entries)
            if (e.name == name)
                return &e;
        return static_cast<decltype(&entries.front())>(nullptr);
    }
    // A name added again takes the new handler.
    template <class Call, class Handler>
    static void Put(Entries<Call>& entries, std::string_view name, Handler&& handler)
    {
        if (Entry<Call>* found = Find(entries, name))
            found->call = std::forward<Handler>(handler);
        else
            entries.push_back({std::string(name), Call(std::forward<Handler>(handler))});
    }

    Entries<std::function<void(TComponent*, TObject*)>> notify;
    Entries<std::function<void(TComponent*, TObject*, TShiftState, int, int)>> mouseMove;
    Entries<std::function<void(TComponent*, TObject*, Word&, TShiftState)>> key;
    Entries<std::function<void(TComponent*, TObject*, std::string&)>> text;
};

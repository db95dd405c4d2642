// SPDX-License-Identifier: MIT
// Objects, owned components and the event signatures of the form library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TComponentProperties;

using Word = std::uint16_t;
using NativeInt = std::intptr_t;

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// Modifier keys and mouse buttons held during an input event: what every
// key and mouse handler is handed.
class TShiftState {
public:
    enum Flag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
    TShiftState() = default;
    explicit TShiftState(unsigned flags) : flags(flags) { }

    bool Contains(Flag flag) const { return (flags & flag) != 0; }

private:
    unsigned flags = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// A text on its way in, UTF-8, that the handler may change: the character a
// key press types (OnKeyPress), the text a paste brings (OnPasteText).
using TTextEvent = std::function<void(TObject* Sender, std::string& Text)>;

// A component is owned by another and destroyed with it; it has a name that
// its form can find it by, and a pointer-sized Tag for the program's own use.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    NativeInt Tag() const { return tag; }
    void SetTag(NativeInt value) { tag = value; }

    TComponent* FindComponent(std::string_view componentName) const;

    // Takes what the form resource gives the component, once its own
    // properties are read (PropertyTable.h) and before its children.
    virtual void PropertiesRead(const TComponentProperties&) { }
    // Called once all properties and children are read.
    virtual void Loaded() { }
    int ComponentCount() const { return static_cast<int>(components.size()); }
    TComponent* Components(int index) const { return components.at(static_cast<std::size_t>(index)); }

protected:
    // Owned components die before their owner's own parts; the last made goes first.
    void DestroyComponents();

private:
    TComponent* owner;
    std::string name;
    NativeInt tag = 0;
    std::vector<TComponent*> components;
    mutable std::size_t findFrom = 0;  // where FindComponent looks first
};

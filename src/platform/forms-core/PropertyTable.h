// SPDX-License-Identifier: MIT
// What a form resource's objects mean: the class each names and where it
// may stand, and for every property, which classes have it, how its value
// is read and what it gives the component. The form library builds its
// components from what is read here, and so does the generator of the
// start-up benchmark's plain-Qt twin of the window: a property is added to
// the table once, for both.
#pragma once

#include <optional>
#include <string>

#include "Classes.h"
#include "FormResource.h"
#include "Graphics.h"

class THandlerTable;

enum class TComponentClass { Form, BitBtn, Memo, Label, Shape, Panel, MainMenu, MenuItem };

// The class an object of the resource names (the form's own is the root's);
// Exception naming its line for a class the platform has not.
TComponentClass ComponentClassOf(const TResourceObject& object);
bool IsControl(TComponentClass cls);  // a visible control, the form too
bool IsContainer(TComponentClass cls);  // one that holds controls
// Exception naming the object's line unless its class may stand in the parent's.
void CheckPlacement(const TResourceObject& object, TComponentClass cls, TComponentClass parent);

// What the resource gives one component, each value by what it means; a
// value it does not give is empty, and the component keeps its own.
struct TComponentProperties {
    // Every control's, the form's too. A form's Width and Height are those of
    // its frame; a menu item has a caption and OnClick alone.
    std::optional<int> left, top, width, height;
    std::optional<std::string> caption;
    std::optional<bool> visible, enabled;
    std::optional<NativeInt> tag;
    std::optional<int> tabOrder;
    std::optional<TColor> color;
    std::optional<bool> parentColor;  // false once a colour is given
    std::optional<TAlign> align;
    // The parts of the font given; the rest are the parent's.
    std::optional<std::string> fontName;
    std::optional<int> fontHeight;
    std::optional<TColor> fontColor;
    std::optional<bool> bold, italic;  // Font.Style gives both
    TNotifyEvent onClick;
    TMouseMoveEvent onMouseMove;
    TNotifyEvent onMouseLeave;

    // TMemo.
    std::optional<TAlignment> alignment;
    std::optional<int> maxLength;
    TNotifyEvent onChange, onPaste;
    TTextEvent onPasteText;
    // TShape.
    std::optional<TColor> brushColor, penColor;
    // TPanel.
    std::optional<TBorderStyle> borderStyle;
    // TBitBtn.
    std::optional<bool> cancel;
    // TMenuItem: a check mark that a click sets and clears, and a shortcut
    // (a virtual-key code with scShift, scCtrl or scAlt added).
    std::optional<bool> autoCheck, checked;
    std::optional<int> shortCut;
    // The form.
    std::optional<int> clientWidth, clientHeight;
    std::optional<bool> keyPreview, autoScroll;
    TKeyEvent onKeyDown;
    TTextEvent onKeyPress;
    std::optional<std::string> menu;

    bool BoundsGiven() const { return left || top || width || height; }
    bool FontGiven() const { return fontName || fontHeight || fontColor || bold; }
    // Puts the parts of the font given in place of the font's own.
    void GiveFontParts(TFont& font) const;
};

// An event the resource binds takes the place of the component's own; one it
// does not bind leaves that as it is.
template <class Event> void TakeEvent(Event& event, const Event& bound)
{
    if (bound)
        event = bound;
}

// Reads the object's properties as its class has them, binding each event
// to the form's handler of that name. Without a form, events are only
// checked to name a handler, and none is bound. Exception naming the line
// of a property the class has not, or of a value it refuses.
TComponentProperties ReadComponentProperties(
    TComponentClass cls, const TResourceObject& object, TComponent* form, const THandlerTable& handlers);

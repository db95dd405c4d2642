// SPDX-License-Identifier: MIT
// A form resource read as the form library builds its window, down to what
// each Qt widget ends up with: class, place, text, palette entries, font,
// state. The generator of the plain-Qt twin writes its code from this.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Graphics.h"
#include "PropertyTable.h"

namespace twin {

enum class Group { Active, Inactive, Disabled };
enum class Role { WindowText, Button, Text, ButtonText, Window };

struct Entry {
    Group group;
    Role role;
    auto operator<=>(const Entry&) const = default;
};

// A colour as the platform resolves a form colour against a widget's
// palette (ToQColor): a fixed RGB value, or what the widget's palette holds
// at the entry a system colour names. Two unfixed colours are equal when the
// classic palette the program starts from holds one colour at both entries.
struct Colour {
    bool fixed = false;
    std::uint32_t rgb = 0;  // 0xRRGGBB, when fixed
    Entry read {};  // where it is read from, when not fixed
    Entry shade {};  // the entry of the starting palette it comes from
    bool operator==(const Colour& other) const;
};

// The font a widget is given (TControl::ApplyFont).
struct Font {
    std::string family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool unshaped = false;  // QFont::PreferNoShaping
    bool operator==(const Font&) const = default;
};

using Kind = TComponentClass;

struct Node {
    Kind kind = Kind::Form;
    std::string name;
    int line = 0;
    Node* parent = nullptr;  // the container, the menu, or the parent item
    std::vector<std::unique_ptr<Node>> children;

    // Controls.
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    std::string caption;
    TFont font;
    TColor color = clBtnFace;
    bool parentColor = true;
    bool fontPending = false;
    bool unshaped = false;  // of its own
    TAlign align = TAlign::alNone;
    int tabOrder = -1;
    std::map<Entry, Colour> palette;  // the entries the platform sets on the widget
    std::optional<Font> qtFont;  // set when the platform gives the widget a font
    bool autoFill = false;

    // TShape, TPanel, TMemo.
    std::optional<Colour> brush, pen;
    bool singleBorder = false;
    std::string alignment;  // a Qt::Alignment expression

    // TBitBtn.
    bool cancel = false;  // Escape presses it
    bool checkable = false;  // a menu item with a check mark a click sets
    int shortCut = 0;  // a menu item's: the virtual-key code with scCtrl and the rest

    // The form.
    int clientWidth = 0, clientHeight = 0;
    std::string menuName;

    bool IsControl() const { return ::IsControl(kind); }
    bool IsContainer() const { return ::IsContainer(kind); }
};

// Reads the resource; Exception naming the line where the platform would
// refuse it, or where it uses what the twin does not know.
std::unique_ptr<Node> ReadForm(std::string_view resource);

// The palette entry's colour the widget inherits from its parent (the
// starting palette's own at the top).
Colour Inherited(const Node& node, Entry entry);
// The font the widget inherits; none at the top (the desktop's).
std::optional<Font> InheritedFont(const Node& node);

// The widgets that take the focus in turn, as TWinControl::TabChain orders
// them: by TabOrder, a container's children after it.
std::vector<const Node*> TabChain(const Node& container);
bool TakesFocus(const Node& node);  // a tab stop of its own
bool ShownAndEnabled(const Node& node);  // once the window is shown

}  // namespace twin

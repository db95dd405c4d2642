// SPDX-License-Identifier: MIT
// Each class's properties as the form library reads them (src/platform/forms:
// FormBuilder.cpp, Forms.cpp, Controls.cpp, Buttons.cpp, StdCtrls.cpp,
// ExtCtrls.cpp, Menus.cpp), with the platform's own property reader, so that
// a value the program refuses is refused here too. What a widget gets is
// recorded, not done.
#include "TwinModel.h"

#include <algorithm>
#include <cstdlib>

#include "FormResource.h"
#include "Handlers.h"
#include "PropertyReader.h"
#include "sysutils.h"

namespace twin {

namespace {

constexpr Group kTextGroups[] = {Group::Active, Group::Inactive};
constexpr Role kTextRoles[] = {Role::WindowText, Role::ButtonText, Role::Text};
constexpr Group kAllGroups[] = {Group::Active, Group::Inactive, Group::Disabled};

// The program's palette at start is the classic style's standard one
// (QStyle::standardPalette): black text in the active and inactive groups,
// a darker grey in the disabled one, and one grey for the window and buttons.
int ClassicShade(Entry e)
{
    if (e.role == Role::Window || e.role == Role::Button)
        return 0;
    return e.group == Group::Disabled ? 1 : 2;
}

Colour Fixed(TColor c)
{
    const auto v = static_cast<std::uint32_t>(c);
    Colour colour;
    colour.fixed = true;
    colour.rgb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    return colour;
}

// ToQColor: a system colour is what the widget's palette holds for it.
Colour Resolve(const Node& node, TColor c)
{
    Entry read {};
    switch (static_cast<std::uint32_t>(c)) {
    case 0x80000008u: read = {Group::Active, Role::WindowText}; break;
    case 0x8000000Fu: read = {Group::Active, Role::Button}; break;
    case 0x80000011u: read = {Group::Disabled, Role::Text}; break;
    default: return Fixed(c);
    }
    const auto own = node.palette.find(read);
    Colour colour = own != node.palette.end() ? own->second : Inherited(node, read);
    colour.read = read;
    return colour;
}

void ApplyColor(Node& node)
{
    if (node.parentColor)
        return;
    const Colour colour = Resolve(node, node.color);
    for (Group g : kAllGroups)
        node.palette[{g, Role::Window}] = colour;
    node.autoFill = true;
}

void ApplyFont(Node& node)
{
    const Colour text = Resolve(node, node.font.Color);
    for (Role r : kTextRoles)
        for (Group g : kTextGroups)
            node.palette[{g, r}] = text;
    const std::optional<Font> inherited = InheritedFont(node);
    Font font;
    font.family = node.font.Name;
    font.pixelSize = std::max(1, std::abs(node.font.Height));
    font.bold = node.font.Bold;
    font.italic = node.font.Italic;
    // Kerning not set is the parent's.
    font.unkerned = node.unkerned || (inherited && inherited->unkerned);
    node.qtFont = font;
}

void SetBounds(Node& n, int left, int top, int width, int height)
{
    n.left = left;
    n.top = top;
    n.width = std::max(0, width);
    n.height = std::max(0, height);
}

// TControl::ReadProperty.
bool ReadControlProperty(Node& n, const TPropertyReader& r)
{
    const std::string& p = r.Name();
    if (p == "Left")
        SetBounds(n, r.Integer(), n.top, n.width, n.height);
    else if (p == "Top")
        SetBounds(n, n.left, r.Integer(), n.width, n.height);
    else if (p == "Width")
        SetBounds(n, n.left, n.top, r.Integer(), n.height);
    else if (p == "Height")
        SetBounds(n, n.left, n.top, n.width, r.Integer());
    else if (p == "Caption")
        n.caption = r.String();
    else if (p == "Visible")
        n.visible = r.Boolean();
    else if (p == "Enabled")
        n.enabled = r.Boolean();
    else if (p == "Tag")
        r.Integer();
    else if (p == "TabOrder")
        n.tabOrder = r.Integer();
    else if (p == "Color") {
        n.color = r.Color();
        n.parentColor = false;
        ApplyColor(n);
    } else if (p == "ParentColor") {
        n.parentColor = r.Boolean();
        ApplyColor(n);
    } else if (p == "ParentFont")
        r.Boolean();
    else if (p == "Align")
        n.align = r.Enum<TAlign>({{"alBottom", TAlign::alBottom}});
    else if (p == "Font.Name") {
        n.font.Name = r.String();
        n.fontPending = true;
    } else if (p == "Font.Height") {
        n.font.Height = r.Integer();
        n.fontPending = true;
    } else if (p == "Font.Color") {
        n.font.Color = r.Color();
        n.fontPending = true;
    } else if (p == "Font.Charset")
        r.Enum<int>({{"DEFAULT_CHARSET", 1}, {"EASTEUROPE_CHARSET", 238}});
    else if (p == "Font.Style") {
        n.font.Bold = n.font.Italic = false;
        for (const std::string& s : r.Set()) {
            if (s == "fsBold")
                n.font.Bold = true;
            else if (s == "fsItalic")
                n.font.Italic = true;
            else
                r.Fail("ismeretlen betűstílus: " + s);
        }
        n.fontPending = true;
    } else if (p == "OnClick" || p == "OnMouseMove" || p == "OnMouseLeave")
        r.Identifier();  // bound by the program, not by the twin
    else
        return false;
    return true;
}

// TForm::ReadProperty.
bool ReadFormProperty(Node& n, const TPropertyReader& r)
{
    const std::string& p = r.Name();
    if (p == "Left")
        n.left = r.Integer();
    else if (p == "Top")
        n.top = r.Integer();
    else if (p == "Width" || p == "Height" || p == "PixelsPerInch" || p == "TextHeight")
        r.Integer();
    else if (p == "ClientWidth")
        n.clientWidth = r.Integer();
    else if (p == "ClientHeight")
        n.clientHeight = r.Integer();
    else if (p == "KeyPreview")
        n.keyPreview = r.Boolean();
    else if (p == "OnKeyDown")
        r.Identifier();
    else if (p == "Menu")
        n.menuName = r.Identifier();
    else if (p == "AutoScroll")
        r.Boolean();  // the twin has no scroll area; ReadForm checks that none would show
    else if (p == "Position")
        r.Enum<int>({{"poDesigned", 0}});
    else
        return ReadControlProperty(n, r);
    return true;
}

bool ReadProperty(Node& n, const TPropertyReader& r)
{
    const std::string& p = r.Name();
    switch (n.kind) {
    case Kind::Form: return ReadFormProperty(n, r);
    case Kind::Memo:
        if (p == "Alignment") {
            n.alignment = r.Enum<const char*>({{"taRightJustify", "Qt::AlignRight"}});
            return true;
        }
        if (p == "MaxLength") {
            r.Integer();  // a limit of the user's edits: no pixel of it
            return true;
        }
        if (p == "OnChange" || p == "OnPaste") {
            r.Identifier();
            return true;
        }
        return ReadControlProperty(n, r);
    case Kind::Shape:
        if (p == "Brush.Color") {
            n.brush = Resolve(n, r.Color());
            return true;
        }
        if (p == "Pen.Color") {
            n.pen = Resolve(n, r.Color());
            return true;
        }
        return ReadControlProperty(n, r);
    case Kind::Panel:
        if (p == "BorderStyle") {
            n.singleBorder = r.Enum<bool>({{"bsSingle", true}});
            return true;
        }
        return ReadControlProperty(n, r);
    case Kind::BitBtn:
        if (p == "Cancel") {
            n.cancel = r.Boolean();
            return true;
        }
        return ReadControlProperty(n, r);
    case Kind::Label: return ReadControlProperty(n, r);
    case Kind::MenuItem:
        if (p == "Caption")
            n.caption = r.String();
        else if (p == "OnClick")
            r.Identifier();
        else
            return false;
        return true;
    case Kind::MainMenu: return false;
    }
    return false;
}

// FormBuilder.cpp's CreateComponent: where each class may stand.
std::unique_ptr<Node> CreateNode(const TResourceObject& object, Node& parent)
{
    static const std::map<std::string, Kind, std::less<>> kinds = {{"TBitBtn", Kind::BitBtn}, {"TShape", Kind::Shape},
        {"TLabel", Kind::Label}, {"TPanel", Kind::Panel}, {"TMemo", Kind::Memo}, {"TMainMenu", Kind::MainMenu},
        {"TMenuItem", Kind::MenuItem}};
    auto fail = [&](const std::string& what) { throw Exception(ResourceErrorMessage(object.line, what)); };
    const auto kind = kinds.find(object.className);
    if (kind == kinds.end())
        fail("ismeretlen osztály: " + object.className);
    auto node = std::make_unique<Node>();
    node->kind = kind->second;
    node->name = object.name;
    node->line = object.line;
    node->parent = &parent;
    if (node->kind == Kind::MainMenu && parent.kind != Kind::Form)
        fail("a menü csak az űrlapon állhat: " + object.name);
    else if (node->kind == Kind::MenuItem && parent.kind != Kind::MainMenu && parent.kind != Kind::MenuItem)
        fail("menüpont csak menüben állhat: " + object.name);
    else if (node->IsControl() && !parent.IsContainer())
        fail(object.className + " nem lehet itt: " + object.name);
    if (node->IsControl()) {
        // Every control starts from its parent's font and colour.
        node->font = parent.font;
        node->color = parent.color;
    }
    // The display's text stands at its glyphs' own advances.
    if (node->kind == Kind::Memo)
        node->unkerned = node->fontPending = true;
    node->autoFill = node->kind == Kind::Panel;
    return node;
}

bool NameTaken(const Node& node, const std::string& name)
{
    if (node.name == name)
        return true;
    return std::ranges::any_of(node.children, [&](const auto& child) { return NameTaken(*child, name); });
}

void ReadProperties(Node& node, const TResourceObject& object)
{
    const THandlerTable noHandlers;
    for (const TResourceProperty& property : object.properties) {
        const TPropertyReader reader(property, nullptr, noHandlers);
        if (!ReadProperty(node, reader))
            reader.Fail("ismeretlen tulajdonság");
    }
    if (node.IsControl() && node.fontPending)
        ApplyFont(node);
}

void ReadChildren(Node& node, const TResourceObject& object, const Node& root)
{
    for (const TResourceObject& child : object.children) {
        if (NameTaken(root, child.name))
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + child.name));
        Node& created = *node.children.emplace_back(CreateNode(child, node));
        ReadProperties(created, child);
        ReadChildren(created, child, root);
    }
}

// TWinControl::AlignControls, once the sizes are final: the bottom-aligned
// controls stacked up from the bottom edge of their parent's client area.
void AlignBottom(Node& container)
{
    const bool form = container.kind == Kind::Form;
    const int width = form ? container.clientWidth : container.width;
    int bottom = form ? container.clientHeight : container.height;
    for (const auto& child : container.children) {
        if (child->align == TAlign::alBottom) {
            bottom -= child->height;
            SetBounds(*child, 0, bottom, width, child->height);
        }
        if (child->kind == Kind::Panel)
            AlignBottom(*child);
    }
}

// The program's window has a scroll area; the twin none. At its designed
// size no scroll bar shows (TForm::FitClientArea), or they would differ.
void CheckNoScrollBars(const Node& form)
{
    int right = 0, bottom = 0, bottomAligned = 0;
    for (const auto& c : form.children) {
        if (!c->IsControl())
            continue;
        if (c->align == TAlign::alBottom) {
            bottomAligned += c->height;
            continue;
        }
        right = std::max(right, c->left + c->width);
        bottom = std::max(bottom, c->top + c->height);
    }
    if (right > form.clientWidth || bottom + bottomAligned > form.clientHeight)
        throw Exception(ResourceErrorMessage(form.line, "the controls need scroll bars at the designed size"));
}

const Node* Find(const Node& node, const std::string& name)
{
    if (node.name == name)
        return &node;
    for (const auto& child : node.children)
        if (const Node* found = Find(*child, name))
            return found;
    return nullptr;
}

}  // namespace

bool Colour::operator==(const Colour& other) const
{
    if (fixed || other.fixed)
        return fixed == other.fixed && rgb == other.rgb;
    return ClassicShade(shade) == ClassicShade(other.shade);
}

Colour Inherited(const Node& node, Entry entry)
{
    for (const Node* n = node.IsControl() ? node.parent : nullptr; n; n = n->parent) {
        const auto found = n->palette.find(entry);
        if (found != n->palette.end())
            return found->second;
    }
    Colour start;
    start.read = start.shade = entry;
    return start;
}

std::optional<Font> InheritedFont(const Node& node)
{
    for (const Node* n = node.IsControl() ? node.parent : nullptr; n; n = n->parent)
        if (n->qtFont)
            return n->qtFont;
    return std::nullopt;
}

bool TakesFocus(const Node& node)
{
    return node.kind == Kind::BitBtn || node.kind == Kind::Memo;  // Qt::StrongFocus; the others none
}

bool ShownAndEnabled(const Node& node)
{
    for (const Node* n = &node; n; n = n->parent)
        if (!n->visible || !n->enabled)
            return false;
    return true;
}

std::vector<const Node*> TabChain(const Node& container)
{
    std::vector<const Node*> ordered;
    for (const auto& c : container.children)
        if (c->IsControl() && c->tabOrder >= 0)
            ordered.push_back(c.get());
    std::ranges::stable_sort(ordered, {}, &Node::tabOrder);
    std::vector<const Node*> chain;
    for (const Node* c : ordered) {
        if (TakesFocus(*c))
            chain.push_back(c);
        if (c->IsContainer()) {
            const std::vector<const Node*> inner = TabChain(*c);
            chain.insert(chain.end(), inner.begin(), inner.end());
        }
    }
    return chain;
}

std::unique_ptr<Node> ReadForm(std::string_view resource)
{
    const TResourceObject root = ParseFormResource(resource);
    auto form = std::make_unique<Node>();
    form->name = root.name;
    form->line = root.line;
    ReadProperties(*form, root);
    ReadChildren(*form, root, *form);
    if (!form->menuName.empty()) {
        const Node* menu = Find(*form, form->menuName);
        if (!menu || menu->kind != Kind::MainMenu)
            throw Exception(ResourceErrorMessage(root.line, "nincs ilyen menü: " + form->menuName));
    }
    AlignBottom(*form);
    CheckNoScrollBars(*form);
    return form;
}

}  // namespace twin

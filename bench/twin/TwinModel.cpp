// SPDX-License-Identifier: MIT
// The form resource read by the platform's own table of what each class and
// property means (PropertyTable.h), as the form library reads it, so that
// what the program refuses is refused here too; then what each widget gets
// of it, as the form library gives it, recorded, not done.
#include "TwinModel.h"

#include <algorithm>
#include <cstdlib>

#include "FormResource.h"
#include "Handlers.h"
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
    // A style strategy not set is the parent's.
    font.unshaped = node.unshaped || (inherited && inherited->unshaped);
    node.qtFont = font;
}

void SetBounds(Node& n, int left, int top, int width, int height)
{
    n.left = left;
    n.top = top;
    n.width = std::max(0, width);
    n.height = std::max(0, height);
}

// What the form library's PropertiesRead gives the widget of each class
// (Controls.cpp, Forms.cpp, Buttons.cpp, StdCtrls.cpp, ExtCtrls.cpp, Menus.cpp).
void TakeProperties(Node& n, const TComponentProperties& p)
{
    // TShape: a system colour is the one the palette it starts with holds.
    if (p.brushColor)
        n.brush = Resolve(n, *p.brushColor);
    if (p.penColor)
        n.pen = Resolve(n, *p.penColor);
    n.caption = p.caption.value_or(n.caption);
    n.visible = p.visible.value_or(n.visible);
    n.enabled = p.enabled.value_or(n.enabled);
    n.tabOrder = p.tabOrder.value_or(n.tabOrder);
    n.color = p.color.value_or(n.color);
    n.parentColor = p.parentColor.value_or(n.parentColor);
    n.align = p.align.value_or(n.align);
    if (p.FontGiven()) {
        p.GiveFontParts(n.font);
        n.fontPending = true;
    }
    if (p.BoundsGiven())
        SetBounds(
            n, p.left.value_or(n.left), p.top.value_or(n.top), p.width.value_or(n.width), p.height.value_or(n.height));
    if (p.alignment)
        n.alignment = *p.alignment == TAlignment::taRightJustify ? "Qt::AlignRight" : "Qt::AlignLeft";
    if (p.borderStyle)
        n.singleBorder = *p.borderStyle == TBorderStyle::bsSingle;
    n.cancel = p.cancel.value_or(n.cancel);
    n.checkable = p.autoCheck.value_or(n.checkable) || p.checked;
    n.shortCut = p.shortCut.value_or(n.shortCut);
    n.clientWidth = p.clientWidth.value_or(n.clientWidth);
    n.clientHeight = p.clientHeight.value_or(n.clientHeight);
    n.menuName = p.menu.value_or(n.menuName);
    if (!n.IsControl())
        return;
    if (!n.parentColor)
        ApplyColor(n);
    if (n.fontPending)
        ApplyFont(n);
}

// FormBuilder.cpp's CreateComponent.
std::unique_ptr<Node> CreateNode(const TResourceObject& object, Node& parent)
{
    auto node = std::make_unique<Node>();
    node->kind = ComponentClassOf(object);
    CheckPlacement(object, node->kind, parent.kind);
    node->name = object.name;
    node->line = object.line;
    node->parent = &parent;
    if (node->IsControl()) {
        // Every control starts from its parent's font and colour.
        node->font = parent.font;
        node->color = parent.color;
    }
    node->autoFill = node->kind == Kind::Panel;
    return node;
}

bool NameTaken(const Node& node, std::string_view name)
{
    if (node.name == name)
        return true;
    return std::ranges::any_of(node.children, [&](const auto& child) { return NameTaken(*child, name); });
}

// The events are the program's to bind: the twin only checks that each names a handler.
void ReadProperties(Node& node, const TResourceObject& object)
{
    const THandlerTable noHandlers;
    TakeProperties(node, ReadComponentProperties(node.kind, object, nullptr, noHandlers));
}

void ReadChildren(Node& node, const TResourceObject& object, const Node& root)
{
    for (const TResourceObject& child : object.children) {
        if (NameTaken(root, child.name))
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + std::string(child.name)));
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
    const TFormResource parsed = ParseFormResource(resource);
    const TResourceObject& root = parsed.root;
    auto form = std::make_unique<Node>();
    form->name = root.name;
    form->line = root.line;
    // The window lays its text out unshaped, the display's too (TForm::TForm).
    form->unshaped = form->fontPending = true;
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

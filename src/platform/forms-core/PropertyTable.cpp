// SPDX-License-Identifier: MIT
#include "PropertyTable.h"

#include <string_view>

#include "PropertyReader.h"
#include "sysutils.h"

namespace {

using C = TComponentClass;
using P = TComponentProperties;
using R = TPropertyReader;

// One bit for each class, by its place in the enum: Form is 0 and gives 1, Memo is 2 and gives 4,
// MenuItem is 7 and gives 128. A set of classes is then an OR of bits, and membership a single
// AND.
constexpr unsigned Of(C cls)
{
    return 1u << static_cast<unsigned>(cls);
}
constexpr unsigned kForm = Of(C::Form);
// Bits 0 to 5, 63 in all. MainMenu is in none of these masks nor in any row of the table, so a
// main menu that is given a property is refused.
constexpr unsigned kControls = kForm | Of(C::BitBtn) | Of(C::Memo) | Of(C::Label) | Of(C::Shape) | Of(C::Panel);
constexpr unsigned kClickable = kControls | Of(C::MenuItem);

// One row of the table. The reader is a plain function pointer, so a row's lambda can capture
// nothing: all it works on comes in as the properties to fill and the reader of the value.
struct Meaning {
    std::string_view name;
    unsigned classes;  // Of() each class that has it
    void (*read)(P&, const R&);
};

// A set names only the styles that are on, so both flags are given a value first: [fsBold] makes
// bold true and italic false, and [] makes both false instead of leaving them empty. FontGiven
// relies on this when it tests bold alone.
void ReadFontStyle(P& p, const R& r)
{
    p.bold = p.italic = false;
    for (const std::string_view s : r.Set()) {
        if (s == "fsBold")
            p.bold = true;
        else if (s == "fsItalic")
            p.italic = true;
        else
            r.Fail("ismeretlen betűstílus: " + std::string(s));
    }
}

// clang-format off
constexpr Meaning kMeanings[] = {
    {"Left", kControls, [](P& p, const R& r) { p.left = r.Integer(); }},
    {"Top", kControls, [](P& p, const R& r) { p.top = r.Integer(); }},
    {"Width", kControls, [](P& p, const R& r) { p.width = r.Integer(); }},
    {"Height", kControls, [](P& p, const R& r) { p.height = r.Integer(); }},
    {"Caption", kClickable, [](P& p, const R& r) { p.caption = r.String(); }},
    {"Visible", kControls, [](P& p, const R& r) { p.visible = r.Boolean(); }},
    {"Enabled", kControls, [](P& p, const R& r) { p.enabled = r.Boolean(); }},
    {"Tag", kControls, [](P& p, const R& r) { p.tag = r.Integer(); }},
    {"TabOrder", kControls, [](P& p, const R& r) { p.tabOrder = r.Integer(); }},
    {"Color", kControls, [](P& p, const R& r) { p.color = r.Color(); p.parentColor = false; }},
    {"ParentColor", kControls, [](P& p, const R& r) { p.parentColor = r.Boolean(); }},
    {"Align", kControls, [](P& p, const R& r) { p.align = r.Enum<TAlign>({{"alBottom", TAlign::alBottom}}); }},
    {"Font.Name", kControls, [](P& p, const R& r) { p.fontName = r.String(); }},
    {"Font.Height", kControls, [](P& p, const R& r) { p.fontHeight = r.Integer(); }},
    {"Font.Color", kControls, [](P& p, const R& r) { p.fontColor = r.Color(); }},
    {"Font.Style", kControls, ReadFontStyle},
    {"OnClick", kClickable, [](P& p, const R& r) { p.onClick = r.NotifyHandler(); }},
    {"OnMouseMove", kControls, [](P& p, const R& r) { p.onMouseMove = r.MouseMoveHandler(); }},
    {"OnMouseLeave", kControls, [](P& p, const R& r) { p.onMouseLeave = r.NotifyHandler(); }},

    // Read and checked, and no more: a control starts from its parent's font
    // anyway, every text is Unicode whatever the character set, Qt scales
    // from 96 dpi itself, and a form opens where it is designed.
    {"ParentFont", kControls, [](P&, const R& r) { r.Boolean(); }},
    {"Font.Charset", kControls, [](P&, const R& r) {
        // Only the names count here: the number Enum returns is dropped.
        r.Enum<int>({{"DEFAULT_CHARSET", 1}, {"EASTEUROPE_CHARSET", 238}});
    }},
    {"PixelsPerInch", kForm, [](P&, const R& r) { r.Integer(); }},
    {"TextHeight", kForm, [](P&, const R& r) { r.Integer(); }},
    {"Position", kForm, [](P&, const R& r) { r.Enum<int>({{"poDesigned", 0}}); }},

    {"Alignment", Of(C::Memo), [](P& p, const R& r) {
        // The one value accepted; any other name fails in Enum. A further alignment needs its own
        // pair here.
        p.alignment = r.Enum<TAlignment>({{"taRightJustify", TAlignment::taRightJustify}});
    }},
    {"MaxLength", Of(C::Memo), [](P& p, const R& r) { p.maxLength = r.Integer(); }},
    {"OnChange", Of(C::Memo), [](P& p, const R& r) { p.onChange = r.NotifyHandler(); }},
    {"OnPaste", Of(C::Memo), [](P& p, const R& r) { p.onPaste = r.NotifyHandler(); }},
    {"OnPasteText", Of(C::Memo), [](P& p, const R& r) { p.onPasteText = r.TextHandler(); }},
    {"Brush.Color", Of(C::Shape), [](P& p, const R& r) { p.brushColor = r.Color(); }},
    {"Pen.Color", Of(C::Shape), [](P& p, const R& r) { p.penColor = r.Color(); }},
    {"BorderStyle", Of(C::Panel), [](P& p, const R& r) {
        p.borderStyle = r.Enum<TBorderStyle>({{"bsSingle", TBorderStyle::bsSingle}});
    }},
    {"Cancel", Of(C::BitBtn), [](P& p, const R& r) { p.cancel = r.Boolean(); }},
    {"AutoCheck", Of(C::MenuItem), [](P& p, const R& r) { p.autoCheck = r.Boolean(); }},
    {"Checked", Of(C::MenuItem), [](P& p, const R& r) { p.checked = r.Boolean(); }},
    {"ShortCut", Of(C::MenuItem), [](P& p, const R& r) { p.shortCut = r.Integer(); }},

    {"ClientWidth", kForm, [](P& p, const R& r) { p.clientWidth = r.Integer(); }},
    {"ClientHeight", kForm, [](P& p, const R& r) { p.clientHeight = r.Integer(); }},
    {"KeyPreview", kForm, [](P& p, const R& r) { p.keyPreview = r.Boolean(); }},
    {"OnKeyDown", kForm, [](P& p, const R& r) { p.onKeyDown = r.KeyHandler(); }},
    {"OnKeyPress", kForm, [](P& p, const R& r) { p.onKeyPress = r.TextHandler(); }},
    {"Menu", kForm, [](P& p, const R& r) { p.menu = r.Identifier(); }},
    {"AutoScroll", kForm, [](P& p, const R& r) { p.autoScroll = r.Boolean(); }},
};
// clang-format on

// Most names are told apart by their length and first letter alone, and
// the table has the ones of every control first.
const Meaning* MeaningOf(std::string_view name)
{
    // The length is compared first, so an empty name matches no row and its first character is
    // never read. The first row that matches wins, so a second row for the same name would never
    // be reached.
    for (const Meaning& m : kMeanings)
        if (m.name.size() == name.size() && m.name[0] == name[0] && m.name == name)
            return &m;
    return nullptr;
}

struct ClassName {
    std::string_view name;
    C cls;
};
// The form's class is not listed, so no object can become a Form by its class name. Names match
// exactly, case included.
constexpr ClassName kClassNames[] = {{"TBitBtn", C::BitBtn}, {"TShape", C::Shape}, {"TLabel", C::Label},
    {"TPanel", C::Panel}, {"TMemo", C::Memo}, {"TMainMenu", C::MainMenu}, {"TMenuItem", C::MenuItem}};

// The counterpart of the reader's Fail for an error of the whole object, with the object's own
// line. Being noreturn, it lets ComponentClassOf end without a return.
[[noreturn]] void Refuse(const TResourceObject& object, std::string_view what)
{
    throw Exception(ResourceErrorMessage(object.line, what));
}

}  // namespace

TComponentClass ComponentClassOf(const TResourceObject& object)
{
    for (const ClassName& c : kClassNames)
        if (c.name == object.className)
            return c.cls;
    Refuse(object, "ismeretlen osztály: " + std::string(object.className));
}

bool IsControl(TComponentClass cls)
{
    // A main menu is 64 and a menu item 128, both outside the mask of 63.
    return (Of(cls) & kControls) != 0;
}

bool IsContainer(TComponentClass cls)
{
    return cls == C::Form || cls == C::Panel;
}

// Each class meets at most one of the three rules. A main menu stands on the form, a menu item in
// a main menu or another item, and a control in a form or a panel: a label in a panel passes, a
// label in a memo throws.
void CheckPlacement(const TResourceObject& object, TComponentClass cls, TComponentClass parent)
{
    if (cls == C::MainMenu && parent != C::Form)
        Refuse(object, "a menü csak az űrlapon állhat: " + std::string(object.name));
    if (cls == C::MenuItem && parent != C::MainMenu && parent != C::MenuItem)
        Refuse(object, "menüpont csak menüben állhat: " + std::string(object.name));
    if (IsControl(cls) && !IsContainer(parent))
        Refuse(object, std::string(object.className) + " nem lehet itt: " + std::string(object.name));
}

void TComponentProperties::GiveFontParts(TFont& font) const
{
    // A part that was not given is assigned its own present value, so the font must already hold
    // what it is to fall back on.
    font.Name = fontName.value_or(font.Name);
    font.Height = fontHeight.value_or(font.Height);
    font.Color = fontColor.value_or(font.Color);
    font.Bold = bold.value_or(font.Bold);
    font.Italic = italic.value_or(font.Italic);
}

TComponentProperties ReadComponentProperties(
    TComponentClass cls, const TResourceObject& object, TComponent* form, const THandlerTable& handlers)
{
    // Filled locally and returned only when every property was read: after an exception the caller
    // has no half-filled result.
    TComponentProperties properties;
    // Taken in the resource's order, so where two properties set the same field the later one
    // stands, as Color and ParentColor both do with parentColor.
    for (const TResourceProperty& property : object.properties) {
        const TPropertyReader reader(property, form, handlers);
        const Meaning* meaning = MeaningOf(property.name);
        // A name the table lacks and a name that belongs to other classes fail alike: MaxLength on
        // a label gives 4 & 8, which is 0. The null test must come first, as the mask is read
        // through the pointer.
        if (!meaning || !(meaning->classes & Of(cls)))
            reader.Fail("ismeretlen tulajdonság");
        meaning->read(properties, reader);
    }
    return properties;
}

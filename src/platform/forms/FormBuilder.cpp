// SPDX-License-Identifier: MIT
#include "FormBuilder_p.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FormResource.h"
#include "Menus.h"
#include "PropertyReader.h"
#include "StdCtrls.h"
#include "sysutils.h"

namespace {

// Where a child of the object being read goes.
struct Context {
    TComponent* component = nullptr;
    TWinControl* container = nullptr;  // for visible children
    TMainMenu* menu = nullptr;
    TMenuItem* item = nullptr;
};

// The new component, as the context of its own children: the class made is
// known here, so nothing needs to be cast afterwards.
Context CreateComponent(const TResourceObject& node, TWinControl* form, const Context& parent)
{
    const std::string& cls = node.className;
    auto fail = [&](std::string_view what) { throw Exception(ResourceErrorMessage(node.line, what)); };
    const bool visual = cls == "TBitBtn" || cls == "TShape" || cls == "TLabel" || cls == "TPanel" || cls == "TMemo";
    if (visual && !parent.container)
        fail(cls + " nem lehet itt: " + node.name);
    Context made;
    if (cls == "TBitBtn")
        made.component = new TBitBtn(form, parent.container);
    else if (cls == "TShape")
        made.component = new TShape(form, parent.container);
    else if (cls == "TLabel")
        made.component = new TLabel(form, parent.container);
    else if (cls == "TPanel")
        made.component = made.container = new TPanel(form, parent.container);
    else if (cls == "TMemo")
        made.component = new TMemo(form, parent.container);
    else if (cls == "TMainMenu") {
        if (parent.component != form)
            fail("a menü csak az űrlapon állhat: " + node.name);
        made.component = made.menu = new TMainMenu(form);
    } else if (cls == "TMenuItem") {
        if (!parent.menu)
            fail("menüpont csak menüben állhat: " + node.name);
        made.component = made.item = new TMenuItem(form, parent.menu, parent.item);
        made.menu = parent.menu;
    } else
        fail("ismeretlen osztály: " + cls);
    return made;
}

void ReadProperties(TComponent* component, TResourceObject& node, TWinControl* form, const THandlerTable& handlers)
{
    for (const TResourceProperty& property : node.properties) {
        TPropertyReader reader(property, form, handlers);
        if (!component->ReadProperty(reader))
            reader.Fail("ismeretlen tulajdonság");
    }
    std::vector<TResourceProperty>().swap(node.properties);
    component->PropertiesRead();
}

// The names given so far, the form's among them, as the components hold them.
using Names = std::unordered_set<std::string_view>;

void ReadChildren(
    TResourceObject& node, TWinControl* form, const Context& context, const THandlerTable& handlers, Names& names)
{
    for (TResourceObject& child : node.children) {
        if (names.contains(child.name))
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + child.name));
        const Context inner = CreateComponent(child, form, context);
        TComponent* component = inner.component;
        component->SetName(child.name);
        names.insert(component->Name());  // the component's own, as the resource's is let go
        ReadProperties(component, child, form, handlers);
        ReadChildren(child, form, inner, handlers, names);
        component->Loaded();
    }
    std::vector<TResourceObject>().swap(node.children);
}

}  // namespace

void BuildForm(TWinControl* form, TResourceObject&& root, const THandlerTable& handlers)
{
    ReadProperties(form, root, form, handlers);
    Context context;
    context.component = form;
    context.container = form;
    Names names {form->Name()};
    ReadChildren(root, form, context, handlers, names);
}

// SPDX-License-Identifier: MIT
#include "FormBuilder_p.h"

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

TComponent* CreateComponent(const TResourceObject& node, TWinControl* form, const Context& parent)
{
    const std::string& cls = node.className;
    auto fail = [&](std::string_view what) { throw Exception(ResourceErrorMessage(node.line, what)); };
    const bool visual = cls == "TBitBtn" || cls == "TShape" || cls == "TLabel" || cls == "TPanel" || cls == "TMemo";
    if (visual && !parent.container)
        fail(cls + " nem lehet itt: " + node.name);
    if (cls == "TBitBtn")
        return new TBitBtn(form, parent.container);
    if (cls == "TShape")
        return new TShape(form, parent.container);
    if (cls == "TLabel")
        return new TLabel(form, parent.container);
    if (cls == "TPanel")
        return new TPanel(form, parent.container);
    if (cls == "TMemo")
        return new TMemo(form, parent.container);
    if (cls == "TMainMenu") {
        if (parent.component != form)
            fail("a menü csak az űrlapon állhat: " + node.name);
        return new TMainMenu(form);
    }
    if (cls == "TMenuItem") {
        if (!parent.menu)
            fail("menüpont csak menüben állhat: " + node.name);
        return new TMenuItem(form, parent.menu, parent.item);
    }
    fail("ismeretlen osztály: " + cls);
    return nullptr;
}

void ReadProperties(
    TComponent* component, const TResourceObject& node, TWinControl* form, const THandlerTable& handlers)
{
    auto* control = dynamic_cast<TControl*>(component);
    auto* item = control ? nullptr : dynamic_cast<TMenuItem*>(component);
    for (const TResourceProperty& property : node.properties) {
        TPropertyReader reader(property, form, handlers);
        const bool known = control ? control->ReadProperty(reader) : item && item->ReadProperty(reader);
        if (!known)
            reader.Fail("ismeretlen tulajdonság");
    }
    if (control)
        control->PropertiesRead();
}

void ReadChildren(const TResourceObject& node, TWinControl* form, const Context& context, const THandlerTable& handlers)
{
    for (const TResourceObject& child : node.children) {
        if (form->FindComponent(child.name) || child.name == form->Name())
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + child.name));
        TComponent* component = CreateComponent(child, form, context);
        component->SetName(child.name);
        ReadProperties(component, child, form, handlers);
        Context inner;
        inner.component = component;
        inner.container = dynamic_cast<TWinControl*>(component);
        inner.menu = dynamic_cast<TMainMenu*>(component);
        inner.item = dynamic_cast<TMenuItem*>(component);
        if (inner.item)
            inner.menu = context.menu;
        ReadChildren(child, form, inner, handlers);
        if (auto* control = dynamic_cast<TControl*>(component))
            control->Loaded();
    }
}

}  // namespace

void BuildForm(TWinControl* form, const TResourceObject& root, const THandlerTable& handlers)
{
    ReadProperties(form, root, form, handlers);
    Context context;
    context.component = form;
    context.container = form;
    ReadChildren(root, form, context, handlers);
}

// SPDX-License-Identifier: MIT
#include "FormBuilder_p.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FormResource.h"
#include "Menus.h"
#include "PropertyTable.h"
#include "StdCtrls.h"
#include "sysutils.h"

namespace {

// Where a child of the object being read goes.
struct Context {
    TComponentClass cls = TComponentClass::Form;
    TComponent* component = nullptr;
    TWinControl* container = nullptr;  // for visible children
    // Handed on unchanged through nested menu items, while item is the direct parent and stays
    // null for an entry right under the menu.
    TMainMenu* menu = nullptr;
    TMenuItem* item = nullptr;
};

// The new component, as the context of its own children: the class made is
// known here, so nothing needs to be cast afterwards.
Context CreateComponent(const TResourceObject& node, TComponentClass cls, TWinControl* form, const Context& parent)
{
    // Comes before any constructor runs: TShape and TPanel call Parent->ClientWidget() at once,
    // and container is null below anything but the form or a panel.
    CheckPlacement(node, cls, parent.cls);
    Context made;
    made.cls = cls;
    switch (cls) {
    case TComponentClass::BitBtn: made.component = new TBitBtn(form, parent.container); break;
    case TComponentClass::Shape: made.component = new TShape(form, parent.container); break;
    case TComponentClass::Label: made.component = new TLabel(form, parent.container); break;
    case TComponentClass::Panel: made.component = made.container = new TPanel(form, parent.container); break;
    case TComponentClass::Memo: made.component = new TMemo(form, parent.container); break;
    case TComponentClass::MainMenu: made.component = made.menu = new TMainMenu(form); break;
    case TComponentClass::MenuItem:
        made.component = made.item = new TMenuItem(form, parent.menu, parent.item);
        made.menu = parent.menu;
        break;
    case TComponentClass::Form: break;  // a resource's root alone
    }
    return made;
}

void ReadProperties(
    TComponent* component, TComponentClass cls, TResourceObject& node, TWinControl* form, const THandlerTable& handlers)
{
    const TComponentProperties properties = ReadComponentProperties(cls, node, form, handlers);
    // Swapping with an empty temporary gives the buffer back now; clear() would keep its capacity.
    std::vector<TResourceProperty>().swap(node.properties);
    component->PropertiesRead(properties);
}

// The names given so far, the form's among them, as the components hold them;
// in order, searched by halves.
using Names = std::vector<std::string_view>;

void ReadChildren(
    TResourceObject& node, TWinControl* form, const Context& context, const THandlerTable& handlers, Names& names)
{
    for (TResourceObject& child : node.children) {
        // The search gives both the duplicate, if there is one, and the place to insert: with
        // Form1 and Label1 held, Edit1 goes in front. Nothing may change names before the insert
        // below, or the iterator is no longer valid.
        const auto place = std::lower_bound(names.begin(), names.end(), child.name);
        if (place != names.end() && *place == child.name)
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + std::string(child.name)));
        const TComponentClass cls = ComponentClassOf(child);
        const Context inner = CreateComponent(child, cls, form, context);
        TComponent* component = inner.component;
        component->SetName(std::string(child.name));
        // The view is of the component's own name, so a component must not be renamed while the
        // form is built. It goes in before the recursion, so that descendants are checked against
        // it too.
        names.insert(place, component->Name());
        ReadProperties(component, cls, child, form, handlers);
        ReadChildren(child, form, inner, handlers, names);
        // Runs once the component's properties are read and its whole subtree is built, so inner
        // components get it before the one that holds them.
        component->Loaded();
    }
    std::vector<TResourceObject>().swap(node.children);
}

}  // namespace

void BuildForm(TWinControl* form, TResourceObject&& root, const THandlerTable& handlers)
{
    // Before the children, so that the form's font is set when their text is first measured.
    ReadProperties(form, TComponentClass::Form, root, form, handlers);
    Context context;
    context.component = form;
    context.container = form;
    Names names {form->Name()};
    ReadChildren(root, form, context, handlers, names);
}

// SPDX-License-Identifier: MIT
#include "ExtCtrls.h"

#include "ClassicWidgets.h"
#include "DialogFocus_p.h"
#include "PropertyReader.h"
#include "QtConversions_p.h"

TShape::TShape(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new ShapeWidget(Parent->ClientWidget()))
{
}

bool TShape::ReadProperty(TPropertyReader& r)
{
    auto* shape = static_cast<ShapeWidget*>(Widget());
    if (r.Name() == "Brush.Color") {
        shape->brush = ToQColor(r.Color(), shape->palette());
    } else if (r.Name() == "Pen.Color") {
        shape->pen = ToQColor(r.Color(), shape->palette());
    } else {
        return TControl::ReadProperty(r);
    }
    shape->update();
    return true;
}

TPanel::TPanel(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, new PanelWidget(Parent->ClientWidget()))
{
}

void TPanel::SetDialogName(const std::string& name)
{
    SetAccessibleName(name);
    if (!dialog)
        HoldFocusWhileShown(this);
    dialog = true;
}

bool TPanel::ReadProperty(TPropertyReader& r)
{
    if (r.Name() == "BorderStyle") {
        static_cast<PanelWidget*>(Widget())->singleBorder = r.Enum<bool>({{"bsSingle", true}});
        return true;
    }
    return TControl::ReadProperty(r);
}

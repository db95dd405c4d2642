// SPDX-License-Identifier: MIT
#include "ExtCtrls.h"

#include "ClassicWidgets.h"
#include "PanelTabOrder_p.h"
#include "PropertyTable.h"
#include "QtConversions_p.h"

// Backs shapes and panels with a widget of their own inside the parent's client widget, and
// applies the resource properties particular to each before TControl reads the shared ones.
TShape::TShape(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new ShapeWidget(Parent->ClientWidget()))
{
}

void TShape::PropertiesRead(const TComponentProperties& p)
{
    // A system colour is the one the palette it starts with holds.
    auto* shape = static_cast<ShapeWidget*>(Widget());
    if (p.brushColor)
        shape->brush = ToQColor(*p.brushColor, shape->palette());
    if (p.penColor)
        shape->pen = ToQColor(*p.penColor, shape->palette());
    TControl::PropertiesRead(p);
}

TPanel::TPanel(TComponent* Owner, TWinControl* Parent)
    : TWinControl(Owner, Parent, new PanelWidget(Parent->ClientWidget()))
{
}

void TPanel::SetDialogName(const std::string& name)
{
    SetAccessibleName(name);
    // A second call only renames the panel: HoldFocusWhileShown installs a new event filter each
    // time, so the flag lets it run once per panel.
    if (!dialog)
        HoldFocusWhileShown(this);
    dialog = true;
}

void TPanel::PropertiesRead(const TComponentProperties& p)
{
    if (p.borderStyle)
        static_cast<PanelWidget*>(Widget())->singleBorder = *p.borderStyle == TBorderStyle::bsSingle;
    TControl::PropertiesRead(p);
}

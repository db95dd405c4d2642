// SPDX-License-Identifier: MIT
#include "PanelTabOrder_p.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "Controls.h"
#include "DialogPanelFocus.h"
#include "WidgetLink_p.h"

void HoldFocusWhileShown(TWinControl* panel)
{
    QWidget* area = panel->Widget();  // outlives the rules, which its child holds
    PanelFocusRules rules;
    rules.tabStops = [area] {
        std::vector<QWidget*> chain;
        // The panel's control is gone once its widget is being destroyed.
        if (const auto* control = dynamic_cast<const TWinControl*>(LinkedControl(area)))
            control->TabChain(chain);
        return chain;
    };
    rules.returnsTo = [](const QWidget* widget) { return LinkedControl(widget) != nullptr; };
    HoldFocusWhileShown(panel->Widget(), std::move(rules));
}

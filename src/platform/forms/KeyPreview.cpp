// SPDX-License-Identifier: MIT
#include "KeyPreview_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "FormWindow_p.h"
#include "Forms.h"
#include "KeyCodes_p.h"
#include "QtConversions_p.h"
#include "WidgetLink_p.h"

namespace {

// A press goes to the window's focused control (the window itself when
// none is). Qt offers a press that control ignores to its parents too; the
// form sees it once. The form sees OnKeyDown, then, unless that took the
// key, the character it types in OnKeyPress.
class KeyPreview : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        auto* window = dynamic_cast<FormWindow*>(static_cast<QWidget*>(receiver)->window());
        if (!window || !window->isEnabled() || receiver != (window->focusWidget() ? window->focusWidget() : window))
            return false;
        // The menu bar, walked by keyboard (F10, Alt), keeps its keys as a menu does.
        if (qobject_cast<QMenuBar*>(receiver))
            return false;
        auto* form = dynamic_cast<TForm*>(LinkedControl(window));
        if (!form)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (form->PreviewKeyDown(VirtualKeyOf(key), ShiftOf(key.modifiers())))
            return true;
        const std::string typed = TypedCharacter(key);
        return !typed.empty() && form->PreviewKeyPress(typed, DigitNeedsShift(key));
    }
};

}  // namespace

void InstallKeyPreview()
{
    qApp->installEventFilter(new KeyPreview(qApp));
}

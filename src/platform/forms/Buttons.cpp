// SPDX-License-Identifier: MIT
#include "Buttons.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

#include "Guard_p.h"
#include "ModalBox_p.h"
#include "PropertyTable.h"
#include "QtConversions_p.h"
#include "WidgetLink_p.h"

namespace {

class PushButtonWidget : public QPushButton {
public:
    explicit PushButtonWidget(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

protected:
    // The hover handlers are called from here, rather than through a filter on every button.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)
            if (TControl* control = LinkedControl(this))
                control->MouseEvent(event);
        return QPushButton::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Outside dialogs Qt presses a focused button with Space only.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

TBitBtn::TBitBtn(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new PushButtonWidget(Parent->ClientWidget()))
{
    widgetHandsMouse = true;
    auto* button = static_cast<PushButtonWidget*>(Widget());
    // A click the bus asked for comes a moment later, when a box may have opened.
    QObject::connect(button, &QPushButton::clicked, [this, button] {
        if (!UnderModalBox(button))
            Click();
    });
}

void TBitBtn::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    auto* button = static_cast<QPushButton*>(Widget());
    button->setText(LiteralCaption(value));
}

void TBitBtn::Click()
{
    if (OnClick)
        Guarded([this] { OnClick(this); });
}

void TBitBtn::SetCancel(bool value)
{
    cancel = value;
    // Made once, on the first true; later calls just enable or disable the same shortcut.
    if (cancel && !escape) {
        // Qt takes a shortcut only while its widget is visible and enabled.
        escape = new QShortcut(QKeySequence(Qt::Key_Escape), Widget(), [this] { Click(); });
        escape->setContext(Qt::WindowShortcut);
    }
    if (escape)
        escape->setEnabled(cancel);
}

void TBitBtn::PropertiesRead(const TComponentProperties& p)
{
    if (p.cancel)
        SetCancel(*p.cancel);
    TControl::PropertiesRead(p);
}

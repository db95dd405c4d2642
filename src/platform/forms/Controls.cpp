// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "Guard_p.h"
#include "PropertyReader.h"
#include "QtConversions_p.h"
#include "WidgetLink_p.h"

namespace {

// Turns the widget's mouse movement and leaving into the control's events.
class MouseEvents : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::Leave)
            return false;
        TControl* control = LinkedControl(watched);
        if (!control)
            return false;
        if (event->type() == QEvent::MouseMove && control->OnMouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            Guarded([&] { control->OnMouseMove(control, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y()); });
        } else if (event->type() == QEvent::Leave && control->OnMouseLeave) {
            Guarded([&] { control->OnMouseLeave(control); });
        }
        return false;
    }
};

MouseEvents& TheMouseEvents()
{
    static MouseEvents* filter = new MouseEvents;  // lives as long as the process
    return *filter;
}

}  // namespace

TControl::TControl(TComponent* Owner, TWinControl* Parent, QWidget* Widget)
    : TComponent(Owner), widget(Widget), parent(Parent)
{
    if (parent) {
        font = parent->font;
        color = parent->color;
        parent->controls.push_back(this);
    }
    LinkWidget(widget, this);
    widget->setMouseTracking(true);
    widget->installEventFilter(&TheMouseEvents());
}

TControl::~TControl()
{
    if (parent) {
        auto& siblings = parent->controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // A parent widget may have taken its children with it already.
    QPointer<QWidget> alive(widget);
    DestroyComponents();
    if (alive) {
        LinkWidget(alive, nullptr);
        delete alive.data();
    }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    left = Left;
    top = Top;
    width = std::max(0, Width);
    height = std::max(0, Height);
    widget->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool value)
{
    visible = value;
    widget->setVisible(value);
}

void TControl::SetEnabled(bool value)
{
    enabled = value;
    widget->setEnabled(value);
}

void TControl::SetCaption(const std::string& value)
{
    caption = value;
}

void TControl::SetColor(TColor value)
{
    color = value;
    parentColor = false;
    ApplyColor();
}

void TControl::SetAlign(TAlign value)
{
    align = value;
    if (parent)
        parent->AlignControls();
}

void TControl::SetAccessibleName(const std::string& value)
{
    widget->setAccessibleName(QString::fromStdString(value));
}

void TControl::SetAccessibleDescription(const std::string& value)
{
    widget->setAccessibleDescription(QString::fromStdString(value));
}

bool TControl::Focused() const
{
    return widget->hasFocus();
}

void TControl::SetFocus()
{
    widget->setFocus(Qt::OtherFocusReason);
}

void TControl::PropertiesRead()
{
    if (fontPending) {
        fontPending = false;
        ApplyFont();
    }
}

void TControl::PreferUnshapedText()
{
    unshapedText = true;
    fontPending = true;
}

void TControl::ApplyFont()
{
    QFont f(QString::fromStdString(font.Name));
    if (unshapedText)
        f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPixelSize(std::max(1, std::abs(font.Height)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    widget->setFont(f);
    QPalette p = widget->palette();
    const QColor text = ToQColor(font.Color, p);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, text);
    widget->setPalette(p);
}

void TControl::ApplyColor()
{
    if (parentColor)
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(color, p));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

bool TControl::ReadProperty(TPropertyReader& r)
{
    const std::string& n = r.Name();
    if (n == "Left")
        SetBounds(r.Integer(), top, width, height);
    else if (n == "Top")
        SetBounds(left, r.Integer(), width, height);
    else if (n == "Width")
        SetBounds(left, top, r.Integer(), height);
    else if (n == "Height")
        SetBounds(left, top, width, r.Integer());
    else if (n == "Caption")
        SetCaption(r.String());
    else if (n == "Visible")
        SetVisible(r.Boolean());
    else if (n == "Enabled")
        SetEnabled(r.Boolean());
    else if (n == "Tag")
        SetTag(r.Integer());
    else if (n == "TabOrder")
        tabOrder = r.Integer();
    else if (n == "Color")
        SetColor(r.Color());
    else if (n == "ParentColor") {
        parentColor = r.Boolean();
        ApplyColor();
    } else if (n == "ParentFont")
        r.Boolean();  // every control starts from its parent's font anyway
    else if (n == "Align")
        SetAlign(r.Enum<TAlign>({{"alBottom", TAlign::alBottom}}));
    // Font parts come one by one; the font is applied once they are all read.
    else if (n == "Font.Name") {
        font.Name = r.String();
        fontPending = true;
    } else if (n == "Font.Height") {
        font.Height = r.Integer();
        fontPending = true;
    } else if (n == "Font.Color") {
        font.Color = r.Color();
        fontPending = true;
    } else if (n == "Font.Charset")
        r.Enum<int>({{"DEFAULT_CHARSET", 1}, {"EASTEUROPE_CHARSET", 238}});
    else if (n == "Font.Style") {
        font.Bold = font.Italic = false;
        for (const std::string& s : r.Set()) {
            if (s == "fsBold")
                font.Bold = true;
            else if (s == "fsItalic")
                font.Italic = true;
            else
                r.Fail("ismeretlen betűstílus: " + s);
        }
        fontPending = true;
    } else if (n == "OnClick")
        OnClick = r.NotifyHandler();
    else if (n == "OnMouseMove")
        OnMouseMove = r.MouseMoveHandler();
    else if (n == "OnMouseLeave")
        OnMouseLeave = r.NotifyHandler();
    else
        return false;
    return true;
}

TWinControl::~TWinControl()
{
    // Children belong to the form, not to us: they may outlive us, as when
    // a form fails half-built, and must not reach back into this list.
    for (TControl* c : controls)
        c->parent = nullptr;
}

void TWinControl::AlignControls()
{
    const QWidget* area = ClientWidget();
    int bottom = area->height();
    for (TControl* c : controls)
        if (c->align == TAlign::alBottom) {
            bottom -= c->height;
            c->left = 0;
            c->top = bottom;
            c->width = area->width();
            c->widget->setGeometry(c->left, c->top, c->width, c->height);
        }
}

void TWinControl::TabChain(std::vector<QWidget*>& chain) const
{
    std::vector<TControl*> ordered;
    for (TControl* c : controls)
        if (c->tabOrder >= 0)
            ordered.push_back(c);
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) { return a->tabOrder < b->tabOrder; });
    for (TControl* c : ordered) {
        if (c->widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(c->widget);
        if (auto* container = dynamic_cast<TWinControl*>(c))
            container->TabChain(chain);
    }
}

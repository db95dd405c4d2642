// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <span>

#include "Guard_p.h"
#include "PaletteEntries_p.h"
#include "PropertyTable.h"
#include "QtConversions_p.h"
#include "WidgetLink_p.h"

namespace {

// Hands the mouse events of a widget that does not take them itself to its control.
class MouseEvents : public QObject {
public:
    // Passes on only movement and leaving, and returns false either way, so the widget still gets
    // the event as if no filter stood before it. A widget with no linked control is passed over.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::Leave)
            return false;
        if (TControl* control = LinkedControl(watched))
            control->MouseEvent(event);
        return false;
    }
};

// The colour goes into the palette, not the font.
bool SameFace(const TFont& a, const TFont& b)
{
    return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold && a.Italic == b.Italic;
}

// One filter serves every control, since it keeps no state: the watched widget's link tells which
// control the event belongs to.
MouseEvents& TheMouseEvents()
{
    static MouseEvents* filter = new MouseEvents;  // lives as long as the process
    return *filter;
}

}  // namespace

// Joins the parent's list at its end, so that list stays in the order of making, which
// AlignControls and equal tab orders rely on. The link to the widget is what lets an event find
// its way back to the control.
TControl::TControl(TComponent* Owner, TWinControl* Parent, QWidget* Widget)
    : TComponent(Owner), widget(Widget), linkKey(Widget), parent(Parent)
{
    if (parent) {
        font = parent->font;
        color = parent->color;
        // A child shows its parent's font, laid out as the parent's is, until
        // it is given one of its own.
        unshapedText = parent->unshapedText;
        fontExact = parent->fontExact;
        parent->controls.push_back(this);
    }
    LinkWidget(linkKey, this);
}

TControl::~TControl()
{
    if (parent) {
        auto& siblings = parent->controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    UnlinkWidget(linkKey);
    // A parent widget may have taken its children with it already.
    QPointer<QWidget> alive(widget);
    // The owned components go before the widget does. If their going deletes it, the guarded
    // pointer turns null and it is not deleted a second time.
    DestroyComponents();
    if (alive)
        delete alive.data();
}

// A negative size becomes 0, so a width of -5 is kept and shown as 0; the position may be
// negative.
void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    left = Left;
    top = Top;
    width = std::max(0, Width);
    height = std::max(0, Height);
    PlaceWidget();
}

void TControl::PlaceWidget()
{
    widget->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool value)
{
    // Holds the control's own setting, not what is on screen: it stays true while a parent is
    // hidden. The same goes for enabled under a disabled parent.
    visible = value;
    widget->setVisible(value);
}

void TControl::SetEnabled(bool value)
{
    enabled = value;
    widget->setEnabled(value);
}

// Only remembers the text; a control that shows its caption overrides this, as TBitBtn does.
void TControl::SetCaption(const std::string& value)
{
    caption = value;
}

void TControl::SetAccessibleName(const std::string& value)
{
    widget->setAccessibleName(QString::fromStdString(value));
}

void TControl::SetAccessibleDescription(const std::string& value)
{
    // A change is told to a screen reader, which speaks it on the focused control.
    const QString description = QString::fromStdString(value);
    if (description != widget->accessibleDescription())
        widget->setAccessibleDescription(description);
}

void TControl::SetHint(const std::string& value)
{
    widget->setToolTip(QString::fromStdString(value));
}

bool TControl::Focused() const
{
    return widget->hasFocus();
}

void TControl::SetFocus()
{
    widget->setFocus(Qt::OtherFocusReason);
}

// Reached from the shared filter or from a widget's own event(), never both for one control. The
// position handed on is relative to the widget, rounded to whole pixels.
void TControl::MouseEvent(QEvent* event)
{
    if (!hearsMouse)
        return;
    if (event->type() == QEvent::MouseMove && OnMouseMove) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        Guarded([&] { OnMouseMove(this, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y()); });
    } else if (event->type() == QEvent::Leave && OnMouseLeave) {
        Guarded([&] { OnMouseLeave(this); });
    }
}

void TControl::PropertiesRead(const TComponentProperties& p)
{
    if (p.caption)
        SetCaption(*p.caption);
    if (p.visible)
        SetVisible(*p.visible);
    if (p.enabled)
        SetEnabled(*p.enabled);
    if (p.tag)
        SetTag(*p.tag);
    // Set directly, not through SetTabOrder, which would push the siblings on and chain the whole
    // window again for each control read.
    if (p.tabOrder)
        tabOrder = *p.tabOrder;
    if (p.color)
        color = *p.color;
    if (p.parentColor)
        parentColor = *p.parentColor;
    if (p.align)
        align = *p.align;
    if (p.FontGiven()) {
        p.GiveFontParts(font);
        fontPending = true;
    }
    TakeEvent(OnClick, p.onClick);
    TakeEvent(OnMouseMove, p.onMouseMove);
    TakeEvent(OnMouseLeave, p.onMouseLeave);

    // Bounds the resource leaves out keep their present value, and the widget moves once for all
    // four.
    if (p.BoundsGiven()) {
        left = p.left.value_or(left);
        top = p.top.value_or(top);
        width = std::max(0, p.width.value_or(width));
        height = std::max(0, p.height.value_or(height));
        PlaceWidget();
    }
    // Comes after the bounds, because the alignment stacks by the height just read.
    if (align != TAlign::alNone && parent)
        parent->AlignControls();
    // Must run before fontPending is cleared below: ApplyColors looks at it to decide whether the
    // text colour goes in.
    if (!parentColor || fontPending)
        ApplyColors();
    if (fontPending) {
        fontPending = false;
        ApplyFont();
    }
    // Only a control with a handler for them hears of the mouse.
    if (OnMouseMove)
        widget->setMouseTracking(true);
    // A widget that hands over its own mouse events gets no filter, or its handlers would run
    // twice for each event.
    if ((OnMouseMove || OnMouseLeave) && !hearsMouse) {
        hearsMouse = true;
        if (!widgetHandsMouse)
            widget->installEventFilter(&TheMouseEvents());
    }
}

// Only marks the font as due; the next PropertiesRead applies it, even if the resource gives no
// font. Children copy the flag when made, so it has to be set before them.
void TControl::PreferUnshapedText()
{
    unshapedText = true;
    fontPending = true;
}

void TControl::ApplyFont()
{
    // The font the parent shows is this one already.
    if (parent && parent->fontExact && SameFace(font, parent->font) && unshapedText == parent->unshapedText)
        return;
    QFont f(QString::fromStdString(font.Name));
    if (unshapedText)
        f.setStyleStrategy(QFont::PreferNoShaping);
    // The sign of Height is dropped, so -13 gives 13 pixels, and 0 becomes 1, as Qt refuses a
    // pixel size of 0.
    f.setPixelSize(std::max(1, std::abs(font.Height)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    widget->setFont(f);
    fontExact = true;
}

void TControl::ApplyColors()
{
    const QPalette& have = widget->palette();
    // Seven is the most there can be: one background, and three text roles in two groups each. The
    // disabled group is left alone, so disabled text keeps its own colour.
    std::array<PaletteEntry, 7> entries;
    std::size_t count = 0;
    if (!parentColor)
        entries[count++] = {QPalette::All, QPalette::Window, ToQColor(color, have)};
    if (fontPending) {
        const QColor text = ToQColor(font.Color, have);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                entries[count++] = {group, role, text};
    }
    SetPaletteEntries(widget, std::span(entries.data(), count));
    if (!parentColor)
        widget->setAutoFillBackground(true);
}

TWinControl::~TWinControl()
{
    // Children belong to the form, not to us: they may outlive us, as when
    // a form fails half-built, and must not reach back into this list.
    for (TControl* c : controls)
        c->parent = nullptr;
}

// Stacks the bottom-aligned children upwards in the order they were made, hidden ones included. In
// an area 100 high, heights of 20 and 30 get tops of 80 and 50. Other alignments are not touched.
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

// With siblings at 0, 1 and 2, giving the last one 0 moves the others to 1 and 2. Gaps are not
// closed, and siblings at -1 stay out for values from 0 up.
void TControl::SetTabOrder(int value)
{
    if (!parent)
        return;
    for (TControl* sibling : parent->controls)
        if (sibling != this && sibling->tabOrder >= value)
            ++sibling->tabOrder;
    tabOrder = value;
    const TWinControl* root = parent;
    // Chained again from the outermost container, as the change shifts where nested widgets come
    // in the whole round.
    while (root->parent)
        root = root->parent;
    root->ChainTabOrder();
}

void TWinControl::ChainTabOrder() const
{
    std::vector<QWidget*> chain;
    TabChain(chain);
    // Linked from front to back, since Qt puts the second widget right after the first; another
    // order could break links already made. Fewer than two widgets leave nothing to link.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Appends to the caller's list, depth first. A control with a negative tab order is left out along
// with everything inside it.
void TWinControl::TabChain(std::vector<QWidget*>& chain) const
{
    std::vector<TControl*> ordered;
    for (TControl* c : controls)
        if (c->tabOrder >= 0)
            ordered.push_back(c);
    // Stable, so that controls with the same tab order keep the order they were made in.
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) { return a->tabOrder < b->tabOrder; });
    for (TControl* c : ordered) {
        // A container that takes no focus by Tab is not listed itself, but its children still are.
        if (c->widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(c->widget);
        if (const TWinControl* container = c->AsContainer())
            container->TabChain(chain);
    }
}

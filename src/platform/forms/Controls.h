// SPDX-License-Identifier: MIT
// Visible controls. Each owns one toolkit widget; siblings stack in the order
// they were made, so the form resource decides what lies above what.
#pragma once

#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

class QEvent;
class QObject;
class QWidget;
class TWinControl;

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const { return left; }
    int Top() const { return top; }
    int Width() const { return width; }
    int Height() const { return height; }
    void SetBounds(int Left, int Top, int Width, int Height);

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    std::string Caption() const { return caption; }
    virtual void SetCaption(const std::string& value);

    const TFont& Font() const { return font; }
    TColor Color() const { return color; }
    TAlign Align() const { return align; }

    // What a screen reader announces for the control, and what it adds to
    // tell the control's purpose.
    void SetAccessibleName(const std::string& value);
    void SetAccessibleDescription(const std::string& value);
    // The tooltip shown while the pointer rests on the control; empty for none.
    void SetHint(const std::string& value);

    TWinControl* Parent() const { return parent; }
    // Its place among its siblings as Tab goes round; those from that place on move one on.
    int TabOrder() const { return tabOrder; }
    void SetTabOrder(int value);
    bool Focused() const;
    void SetFocus();

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;

    // For the platform and its tests: the widget that shows this control.
    QWidget* Widget() const { return widget; }
    // For the platform: the accessible interface that shows the control to a screen reader.
    enum class TAccessibleKind { Plain, Button, Window, Display, Lines, Label, Panel };
    virtual TAccessibleKind AccessibleKind() const { return TAccessibleKind::Plain; }
    // For the platform: the widget's mouse movement and leaving, as the
    // control's events, once the resource has bound either.
    void MouseEvent(QEvent* event);

    // Each value the resource gives goes to the widget once.
    void PropertiesRead(const TComponentProperties& properties) override;

protected:
    TControl(TComponent* Owner, TWinControl* Parent, QWidget* Widget);
    // Puts the widget where the control's bounds are.
    virtual void PlaceWidget();
    virtual void ApplyFont();
    // Text laid out without shaping: digits and Latin text look the same,
    // and a long text is laid out again at half the cost. The controls made
    // in this one lay theirs out so too, as Qt gives them its font.
    void PreferUnshapedText();
    bool parentColor = true;
    // The widget hands its mouse events to MouseEvent from its own event(),
    // with no filter between.
    bool widgetHandsMouse = false;

private:
    friend class TWinControl;
    // The window's colour and the font's colour, in one palette change.
    void ApplyColors();
    // The control as one that holds others, if it is one.
    virtual const TWinControl* AsContainer() const { return nullptr; }

    QWidget* widget;  // deleted here unless the toolkit already did
    const QObject* linkKey;  // the widget, as its link knows it
    TWinControl* parent;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    std::string caption;
    TFont font;
    TColor color = clBtnFace;
    TAlign align = TAlign::alNone;
    int tabOrder = -1;
    bool fontPending = false;
    bool unshapedText = false;
    bool fontExact = false;  // the widget shows exactly `font`
    bool hearsMouse = false;
};

// A control that holds others.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    // Where children's widgets go.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Keeps aligned children on their edges after a resize.
    void AlignControls();
    // The widgets that take the focus in turn, by TabOrder, children after their container.
    void TabChain(std::vector<QWidget*>& chain) const;
    // Tab goes round the widgets of TabChain, in that order.
    void ChainTabOrder() const;

protected:
    using TControl::TControl;
    friend class TControl;
    std::vector<TControl*> controls;

private:
    const TWinControl* AsContainer() const override { return this; }
};

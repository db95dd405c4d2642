#include "StdCtrls.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "FormReader.h"
#include "Widgets_p.h"

TMemo::TMemo(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new QLineEdit(Parent->ClientWidget()))
{
    auto* edit = static_cast<QLineEdit*>(Widget());
    edit->setMaxLength(std::numeric_limits<int>::max());  // the display has no length limit
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Every change of the display's text lays all of it out again.
    PreferUnshapedText();
}

std::string TMemo::Text() const
{
    return static_cast<QLineEdit*>(Widget())->text().toStdString();
}

void TMemo::SetText(const std::string& value)
{
    static_cast<QLineEdit*>(Widget())->setText(QString::fromStdString(value));
}

bool TMemo::ReadProperty(TPropertyReader& r)
{
    if (r.Name() == "Alignment") {
        alignment = r.Enum<TAlignment>({{"taLeftJustify", TAlignment::taLeftJustify},
                                        {"taRightJustify", TAlignment::taRightJustify},
                                        {"taCenter", TAlignment::taCenter}});
        const Qt::Alignment a = alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                : alignment == TAlignment::taCenter    ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        static_cast<QLineEdit*>(Widget())->setAlignment(a | Qt::AlignVCenter);
        return true;
    }
    if (r.Name() == "Text") {
        SetText(r.String());
        return true;
    }
    return TControl::ReadProperty(r);
}

TLabel::TLabel(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new QLabel(Parent->ClientWidget()))
{
    static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    static_cast<QLabel*>(Widget())->setText(QString::fromStdString(value));
    FitText();
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    FitText();
}

void TLabel::FitText()
{
    if (!autoSize)
        return;
    const QSize size = static_cast<QLabel*>(Widget())->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

bool TLabel::ReadProperty(TPropertyReader& r)
{
    if (r.Name() == "AutoSize") {
        autoSize = r.Boolean();
        return true;
    }
    if (r.Name() == "Transparent") {
        transparent = r.Boolean();
        Widget()->setAutoFillBackground(!transparent && !parentColor);
        return true;
    }
    return TControl::ReadProperty(r);
}

void TLabel::Loaded()
{
    if (transparent)
        Widget()->setAutoFillBackground(false);
    FitText();
}

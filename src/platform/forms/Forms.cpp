// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QResource>
#include <algorithm>
#include <map>
#include <utility>

#include "FormBuilder_p.h"
#include "FormWindow_p.h"
#include "Guard_p.h"
#include "Menus.h"
#include "PaletteEntries_p.h"
#include "PropertyTable.h"
#include "sysutils.h"

namespace {

TForm* mainForm = nullptr;

}  // namespace

std::string_view CompiledFormResource(const std::string& className)
{
    const QResource resource(":/forms/" + QString::fromStdString(className) + ".dfm");
    if (!resource.isValid())
        throw Exception("Nincs űrlap-erőforrás: " + className);
    // Stored uncompressed, the text is read where it lies in the program.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return {reinterpret_cast<const char*>(resource.data()), static_cast<std::size_t>(resource.size())};
    static std::map<std::string, std::string> inflated;  // kept, as the program's own would be
    return inflated.try_emplace(className, resource.uncompressedData().toStdString()).first->second;
}

TForm::TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers)
    : TForm(Owner, className, handlers, CompiledFormResource(className))
{
}

TForm::TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers, std::string_view resource)
    : TWinControl(Owner, nullptr, new FormWindow([this] { Closed(); }, [this] { AlignControls(); }))
{
    // The display's text is laid out again at every change; the whole window
    // lays its text out as the display does, so that one font, and one font
    // engine, serves the display and the controls of the form's face.
    PreferUnshapedText();
    Load(className, resource, handlers);
}

TForm::~TForm()
{
    if (mainForm == this)
        mainForm = nullptr;
    // Controls go first, while the window they live in still exists.
    DestroyComponents();
}

TForm* TForm::MainForm()
{
    return mainForm;
}

void TForm::SetMainForm(TForm* form)
{
    mainForm = form;
}

QWidget* TForm::ClientWidget() const
{
    return static_cast<FormWindow*>(Widget())->Client();
}

void TForm::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    Widget()->setWindowTitle(QString::fromStdString(value));
}

void TForm::ApplyFont()
{
    TControl::ApplyFont();
    // The first window's font is the application's (menus and message boxes
    // speak it) from here on, so that the controls made next never measure
    // their text in the desktop's font first, loading a font not shown.
    if (!mainForm)
        QApplication::setFont(Widget()->font());
}

void TForm::MissingComponent(const char* name) const
{
    throw Exception("Az űrlap erőforrásából hiányzik: " + std::string(name));
}

void TForm::PropertiesRead(const TComponentProperties& p)
{
    clientWidth = p.clientWidth.value_or(clientWidth);
    clientHeight = p.clientHeight.value_or(clientHeight);
    keyPreview = p.keyPreview.value_or(keyPreview);
    TakeEvent(OnKeyDown, p.onKeyDown);
    TakeEvent(OnKeyPress, p.onKeyPress);
    if (p.menu)
        menuName = *p.menu;
    if (p.autoScroll)
        static_cast<FormWindow*>(Widget())->SetAutoScroll(*p.autoScroll);
    TControl::PropertiesRead(p);
}

void TForm::PlaceWidget()
{
    Widget()->move(Left(), Top());
}

void TForm::Load(const std::string& className, std::string_view resource, const THandlerTable& handlers)
{
    TFormResource parsed = ParseFormResource(resource);
    TResourceObject& root = parsed.root;
    if (root.className != className)
        throw Exception(ResourceErrorMessage(root.line, "az erőforrás nem a(z) " + className + " osztályé"));
    SetName(std::string(root.name));
    const int line = root.line;
    BuildForm(this, std::move(root), handlers);  // let go as it is built
    ForgetSharedPalettes();

    if (!menuName.empty()) {
        menu = dynamic_cast<TMainMenu*>(FindComponent(menuName));
        if (!menu)
            throw Exception(ResourceErrorMessage(line, "nincs ilyen menü: " + menuName));
        static_cast<QMainWindow*>(Widget())->setMenuBar(menu->Bar());
    }
    FitClientArea();
}

void TForm::NeedClientSize()
{
    // Scroll bars appear once the client area is smaller than the controls
    // need; a hidden one needs no room.
    int right = 0, bottom = 0, bottomAligned = 0;
    for (const TControl* c : controls) {
        if (!c->Visible())
            continue;
        if (c->Align() == TAlign::alBottom) {
            bottomAligned += c->Height();
            continue;
        }
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    static_cast<FormWindow*>(Widget())->SetNeededClientSize(QSize(right, bottom + bottomAligned));
}

void TForm::SetClientWidth(int value)
{
    auto* window = static_cast<QMainWindow*>(Widget());
    window->resize(window->width() + value - clientWidth, window->height());
    clientWidth = value;
    NeedClientSize();
}

void TForm::FitClientArea()
{
    NeedClientSize();
    auto* window = static_cast<QMainWindow*>(Widget());
    const int menuHeight = window->menuBar() && menu ? window->menuBar()->sizeHint().height() : 0;
    window->resize(clientWidth, clientHeight + menuHeight);  // corrected by the laid-out bar before the first show
    ChainTabOrder();
}

void TForm::SizeBeforeFirstShow()
{
    // The menu bar's height is known only once laid out; the layout runs here
    // so that the window goes on screen with its client area's size. A
    // resize once it is there would ask for the client area at Left, Top
    // (static gravity), and a window manager would then put the title bar
    // above the screen's edge; until then Left, Top is the frame's corner.
    auto* window = static_cast<QMainWindow*>(Widget());
    window->ensurePolished();
    window->layout()->activate();
    const QSize wanted(clientWidth, clientHeight);
    const QSize have = window->centralWidget()->size();
    if (have != wanted)
        window->resize(window->size() + (wanted - have));
}

void TForm::Show()
{
    auto* window = static_cast<QMainWindow*>(Widget());
    if (!shown)
        SizeBeforeFirstShow();
    window->show();
    if (!shown) {
        shown = true;
        // The first control in tab order that can take the focus gets it.
        std::vector<QWidget*> chain;
        TabChain(chain);
        for (QWidget* w : chain)
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    window->raise();
    window->activateWindow();
}

void TForm::Closed()
{
    if (mainForm == this)
        QCoreApplication::quit();
}

bool TForm::PreviewKeyDown(Word key, TShiftState shift)
{
    if (!keyPreview || !OnKeyDown)
        return false;
    Word k = key;
    Guarded([&] { OnKeyDown(this, k, shift); });
    return key != 0 && k == 0;
}

bool TForm::PreviewKeyPress(const std::string& character, bool digitNeedsShift)
{
    if (!keyPreview || !OnKeyPress)
        return false;
    std::string typed = character;
    keyDigitNeedsShift = digitNeedsShift;
    Guarded([&] { OnKeyPress(this, typed); });
    keyDigitNeedsShift = false;
    return typed.empty();
}

void Beep()
{
    QApplication::beep();
}

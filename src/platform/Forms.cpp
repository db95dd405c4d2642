/*
 * Runs forms on top of Qt: resource text becomes a tree of controls, and key presses, window
 * closing and exceptions are led back to the form and the application object. Initialize() must
 * come before any form is made, because widgets need a living QApplication. A form's constructor
 * then loads its resource, creates the children depth first and fits the window around them. Run()
 * shows the main form and stays in the event loop until that form is closed. Terminate() takes
 * things down in the opposite order, components before the toolkit.
 */
#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormResource.h"
#include "Guard_p.h"
#include "KeyCodes_p.h"
#include "Menus.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "Widgets_p.h"

namespace {

TApplication theApplication;

// Hands every key press to its form first, and is the last net for
// exceptions that would otherwise unwind through the event loop.
class PlatformApplication : public QApplication {
public:
    PlatformApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            // The form sees the key before the focused control does. When PreviewKey returns true
            // the event ends here, and the control never receives it.
            if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
                auto* window = dynamic_cast<FormWindow*>(static_cast<QWidget*>(receiver)->window());
                if (window && window->isEnabled() && PreviewKey(window, *static_cast<QKeyEvent*>(event)))
                    return true;
            }
            return QApplication::notify(receiver, event);
        } catch (...) {
            // The bare throw raises the exception in flight again inside Guarded, which sorts it
            // by type and reports it. The event then counts as handled, and the loop goes on.
            Guarded([] { throw; });
            return true;
        }
    }

private:
    static bool PreviewKey(FormWindow* window, const QKeyEvent& event);
};

// The client area: keeps bottom-aligned controls on its edge when resized.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, TForm* form) : QWidget(parent), form(form) {}

protected:
    void resizeEvent(QResizeEvent*) override { form->AlignControls(); }

private:
    TForm* form;
};

// QApplication keeps references to these, so they must live as long as it does; locals of
// Initialize() would not.
int appArgc = 1;
char appName[] = "pelikon_project";
char* appArgv[] = {appName, nullptr};

// What the object being read offers its children. A null member means that kind of child cannot be
// placed there, and CreateComponent refuses it.
struct Context {
    TComponent* component = nullptr;
    TWinControl* container = nullptr;  // where visible children go
    TMainMenu* menu = nullptr;
    TMenuItem* item = nullptr;
};

}  // namespace

TApplication* Application = &theApplication;

// ---------------------------------------------------------------- guard

void Guarded(const std::function<void()>& call)
{
    // Two levels are needed because a catch clause does not cover its siblings: the outer one
    // takes whatever HandleException itself throws, so that nothing gets out to the caller.
    try {
        try {
            call();
        } catch (Exception& e) {
            Application->HandleException(nullptr, &e);
        } catch (const std::exception& e) {
            Exception wrapped(e.what());
            Application->HandleException(nullptr, &wrapped);
        } catch (...) {
            Exception wrapped("");
            Application->HandleException(nullptr, &wrapped);
        }
    } catch (...) {
        std::fputs("pelikon_project: hiba a hibakezelőben\n", stderr);
    }
}

// ---------------------------------------------------------------- window

FormWindow::FormWindow(TForm* form) : client(nullptr), form(form)
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The client area grows with the window but not below its minimum size, which FitClientArea()
    // sets; below that, the scroll area scrolls.
    scroll->setWidgetResizable(true);
    client = new ClientArea(scroll, form);
    scroll->setWidget(client);
    setCentralWidget(scroll);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    form->Closed();
}

bool PlatformApplication::PreviewKey(FormWindow* window, const QKeyEvent& event)
{
    TForm* form = static_cast<TForm*>(LinkedControl(window));
    return form && form->PreviewKeyDown(VirtualKeyOf(event), ShiftOf(event));
}

// ---------------------------------------------------------------- form

TForm::TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers)
    : TWinControl(Owner, nullptr, new FormWindow(this))
{
    // Runs while the object is still a plain TForm, so virtual calls made during loading, such as
    // ReadProperty, do not reach overrides in a derived form.
    Load(className, handlers);
}

TForm::~TForm()
{
    // Controls go first, while the window they live in still exists.
    DestroyComponents();
}

QWidget* TForm::ClientWidget() const
{
    return static_cast<FormWindow*>(Widget())->client;
}

void TForm::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    Widget()->setWindowTitle(QString::fromStdString(value));
}

void TForm::MissingComponent(const char* name) const
{
    throw Exception("Az űrlap erőforrásából hiányzik: " + std::string(name));
}

// Handles the form's own properties and passes the rest to TControl; false means nobody knew the
// name. Client sizes and the menu's name are only noted here, because the children and the menu do
// not exist yet. Load() applies them at the end.
bool TForm::ReadProperty(TPropertyReader& r)
{
    const std::string& n = r.Name();
    if (n == "Left") Widget()->move(r.Integer(), Widget()->y());
    else if (n == "Top") Widget()->move(Widget()->x(), r.Integer());
    else if (n == "Width" || n == "Height") r.Integer();  // the frame is the window manager's; the client size rules
    else if (n == "ClientWidth") clientWidth = r.Integer();
    else if (n == "ClientHeight") clientHeight = r.Integer();
    else if (n == "KeyPreview") keyPreview = r.Boolean();
    else if (n == "OnKeyDown") OnKeyDown = r.KeyHandler();
    else if (n == "Menu") menuName = r.Identifier();
    else if (n == "AutoScroll") {
        auto* scroll = static_cast<QScrollArea*>(static_cast<FormWindow*>(Widget())->centralWidget());
        const Qt::ScrollBarPolicy policy = r.Boolean() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scroll->setHorizontalScrollBarPolicy(policy);
        scroll->setVerticalScrollBarPolicy(policy);
    }
    else if (n == "Position") r.Enum<int>({{"poDesigned", 0}, {"poDefault", 1}});
    else if (n == "PixelsPerInch") r.Integer();  // Qt scales from 96 dpi itself
    else if (n == "TextHeight") r.Integer();
    else return TControl::ReadProperty(r);
    return true;
}

namespace {

// The form owns every component, whatever its depth, while the parent context decides where it is
// placed. A label inside a TBitBtn is refused, for instance, since a button is no TWinControl and
// so leaves the container null.
TComponent* CreateComponent(const TResourceObject& node, TForm* form, const Context& parent)
{
    const std::string& cls = node.className;
    auto fail = [&](std::string_view what) { throw Exception(ResourceErrorMessage(node.line, what)); };
    const bool visual = cls == "TBitBtn" || cls == "TShape" || cls == "TLabel" || cls == "TPanel" || cls == "TMemo";
    if (visual && !parent.container)
        fail(cls + " nem lehet itt: " + node.name);
    if (cls == "TBitBtn") return new TBitBtn(form, parent.container);
    if (cls == "TShape") return new TShape(form, parent.container);
    if (cls == "TLabel") return new TLabel(form, parent.container);
    if (cls == "TPanel") return new TPanel(form, parent.container);
    if (cls == "TMemo") return new TMemo(form, parent.container);
    if (cls == "TMainMenu") {
        if (parent.component != form)
            fail("a menü csak az űrlapon állhat: " + node.name);
        return new TMainMenu(form);
    }
    if (cls == "TMenuItem") {
        if (!parent.menu)
            fail("menüpont csak menüben állhat: " + node.name);
        return new TMenuItem(form, parent.menu, parent.item);
    }
    // This throws; the return after it is never reached.
    fail("ismeretlen osztály: " + cls);
    return nullptr;
}

void ReadProperties(TComponent* component, const TResourceObject& node, TForm* form, const THandlerTable& handlers)
{
    for (const TResourceProperty& property : node.properties) {
        TPropertyReader reader(property, form, handlers);
        bool known = false;
        if (auto* control = dynamic_cast<TControl*>(component))
            known = control->ReadProperty(reader);
        else if (auto* item = dynamic_cast<TMenuItem*>(component))
            known = item->ReadProperty(reader);
        if (!known)
            reader.Fail("ismeretlen tulajdonság");
    }
}

void ReadChildren(const TResourceObject& node, TForm* form, const Context& context, const THandlerTable& handlers)
{
    for (const TResourceObject& child : node.children) {
        // Checked before the component is created, or it could find itself. Names are unique
        // across the whole form, not just among siblings.
        if (form->FindComponent(child.name) || child.name == form->Name())
            throw Exception(ResourceErrorMessage(child.line, "ismétlődő név: " + child.name));
        TComponent* component = CreateComponent(child, form, context);
        component->SetName(child.name);
        ReadProperties(component, child, form, handlers);
        Context inner;
        inner.component = component;
        inner.container = dynamic_cast<TWinControl*>(component);
        inner.menu = dynamic_cast<TMainMenu*>(component);
        inner.item = dynamic_cast<TMenuItem*>(component);
        // An item is no TMainMenu, so the cast above gave null. Passing the enclosing menu down
        // lets items nest; otherwise a submenu's entries would be refused as standing outside a
        // menu.
        if (inner.item)
            inner.menu = context.menu;
        ReadChildren(child, form, inner, handlers);
        // Called only once the control's properties and all its children have been read.
        if (auto* control = dynamic_cast<TControl*>(component))
            control->Loaded();
    }
}

}  // namespace

void TForm::Load(const std::string& className, const THandlerTable& handlers)
{
    const std::string_view text = FindResource(className);
    if (text.empty())
        throw Exception("Nincs űrlap-erőforrás: " + className);
    const TResourceObject root = ParseFormResource(text);
    if (root.className != className)
        throw Exception(ResourceErrorMessage(root.line, "az erőforrás nem a(z) " + className + " osztályé"));
    // The name must be set before the children are read, as ReadChildren compares theirs with it.
    SetName(root.name);
    ReadProperties(this, root, this, handlers);
    Context context;
    context.component = this;
    context.container = this;
    ReadChildren(root, this, context, handlers);

    if (!menuName.empty()) {
        menu = dynamic_cast<TMainMenu*>(FindComponent(menuName));
        if (!menu)
            throw Exception(ResourceErrorMessage(root.line, "nincs ilyen menü: " + menuName));
        static_cast<QMainWindow*>(Widget())->setMenuBar(menu->Bar());
    }
    FitClientArea();
}

void TForm::FitClientArea()
{
    // Scroll bars appear once the client area is smaller than the controls need.
    int right = 0, bottom = 0, bottomAligned = 0;
    // Finds the space the controls need. If the lowest ordinary control ends at 200 and one
    // bottom-aligned control is 20 high, the minimum height is 220, so the two cannot overlap.
    for (const TControl* c : controls) {
        if (c->Align() == TAlign::alBottom) {
            bottomAligned += c->Height();
            continue;
        }
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    ClientWidget()->setMinimumSize(right, bottom + bottomAligned);
    auto* window = static_cast<QMainWindow*>(Widget());
    const int menuHeight = window->menuBar() && menu ? window->menuBar()->sizeHint().height() : 0;
    window->resize(clientWidth, clientHeight + menuHeight);

    std::vector<QWidget*> chain;
    TabChain(chain);
    // Links neighbours pair by pair from the front; a chain of one or none needs no link.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm::Show()
{
    auto* window = static_cast<QMainWindow*>(Widget());
    window->show();
    // The menu bar's height is known only once laid out: give the client area its size.
    const QSize wanted(clientWidth, clientHeight);
    const QSize have = window->centralWidget()->size();
    // Corrected on the first showing only, so a size the user chose later survives. With 300 x 200
    // wanted and 300 x 195 found, the window grows by 5.
    if (!shown && have != wanted)
        window->resize(window->size() + (wanted - have));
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

void TForm::Close()
{
    // Qt answers with a close event, so this ends in Closed() just as the user's closing the
    // window does.
    Widget()->close();
}

void TForm::Closed()
{
    // Quitting on the last closed window is switched off in Initialize(), so this is what ends
    // Run(). Closing another form leaves the program running.
    if (Application->MainForm() == this)
        QCoreApplication::quit();
}

bool TForm::PreviewKeyDown(Word key, TShiftState shift)
{
    if (!keyPreview || !OnKeyDown)
        return false;
    // The handler works on a copy and swallows the key by setting it to 0. A key that was 0 from
    // the start is not taken as swallowed, and one whose handler throws before clearing it goes on
    // to the control.
    Word k = key;
    Guarded([&] { OnKeyDown(this, k, shift); });
    return key != 0 && k == 0;
}

// ---------------------------------------------------------------- application

TApplication::TApplication() : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    // Forms must go while the toolkit is still there; Terminate does it in order.
    if (!qApp)
        return;
    Terminate();
}

bool TApplication::Initialized() const
{
    return qApp != nullptr;
}

void TApplication::Initialize()
{
    if (qApp)
        return;
    // The look is the classic one everywhere, unless the user asks for another.
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStyleFactory::create("Windows"));
    // No pointer is kept here: Qt publishes the object as qApp, and Terminate() deletes it through
    // that.
    new PlatformApplication(appArgc, appArgv);
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string_view icon = FindResource("MAINICON");
    if (!icon.empty()) {
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(icon.data()), static_cast<uint>(icon.size()));
        QApplication::setWindowIcon(QIcon(pixmap));
    }
}

void TApplication::Run()
{
    if (!mainForm)
        return;
    mainForm->Show();
    QApplication::exec();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate()
{
    // Widgets must be destroyed while the QApplication lives. A second call is harmless, since
    // deleting the application resets qApp to null.
    DestroyComponents();
    mainForm = nullptr;
    delete qApp;
}

void TApplication::ShowException(Exception* E)
{
    // Before Initialize() or after Terminate() no dialog is possible, so the message goes to
    // stderr.
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), E->Message.c_str());
        return;
    }
    QWidget* parent = mainForm ? mainForm->Widget() : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(E->Message),
                    QMessageBox::Ok, parent);
    // Keeps markup characters in a message as they are instead of letting Qt render them.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::HandleException(TObject* Sender, Exception* E)
{
    // A handler set here replaces the message box; it does not run in addition to it.
    if (OnException)
        OnException(Sender, E);
    else
        ShowException(E);
}

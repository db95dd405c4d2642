// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

#include "ClassicStyle.h"
#include "Guard_p.h"
#include "KeyCodes_p.h"
#include "PlatformChoice.h"
#include "PngImage.h"
#include "QtTranslation.h"
#include "SessionBus.h"
#include "Widgets_p.h"

namespace {

TApplication theApplication;

// The forms' key preview: a key press goes to its form's OnKeyDown before the
// control it is meant for, the window's focused control (the window itself
// when none is). Qt offers a press that control ignores to its parents too;
// the form sees it once.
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
        auto* form = dynamic_cast<TForm*>(LinkedControl(window));
        const auto& key = *static_cast<QKeyEvent*>(event);
        return form && form->PreviewKeyDown(VirtualKeyOf(key), ShiftOf(key.modifiers()));
    }
};

// The last net for exceptions that would otherwise unwind through the event loop.
class PlatformApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Guarded([] { throw; });
            return true;
        }
    }
};

// The program takes no command line; Qt sees only its name.
int appArgc = 1;
char appName[] = "pelikon_project";
char* appArgv[] = {appName, nullptr};

// Qt calls exit() from inside its event loop when it cannot go on, as when the
// display goes away under the window. Nothing can be taken down in order then
// (the display is gone, and static destruction would pull the toolkit out
// from under the window): the program ends at once, after Qt's own line.
void EndAtOnceIfTheToolkitGivesUp()
{
    if (qApp)
        std::_Exit(1);
}

}  // namespace

TApplication* Application = &theApplication;

void Guarded(const std::function<void()>& call)
{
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

TApplication::TApplication() : TComponent(nullptr) { }

TApplication::~TApplication()
{
    // By static destruction Qt's own statics may be gone, and deleting the
    // QApplication then would crash: Terminate() before main returns does it in order.
}

void TApplication::Initialize()
{
    if (qApp)
        return;
    UseOnlyARunningSessionBus();
    // The look is the classic one everywhere, unless the user asks for another.
    const bool classic = qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    if (classic)
        QApplication::setStyle(NewClassicStyle());
    // A window with its own menu bar: no asking the session bus for a global one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    new PlatformApplication(appArgc, appArgv);
    ReleaseProbeConnections();  // Qt is connected now
    InstallQtTranslation();
    qApp->installEventFilter(new KeyPreview(qApp));
    std::atexit(EndAtOnceIfTheToolkitGivesUp);
    // Its colours are the style's own, whatever the desktop's theme says (a
    // dark one included): the form names system colours and means these.
    if (classic)
        QApplication::setPalette(QApplication::style()->standardPalette());
    // Where the families the form names are not installed, Qt takes the first
    // of these free ones whose metrics fit its keys, before fontconfig's fallbacks.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setQuitOnLastWindowClosed(false);
    QFile icon(":/MAINICON.png");  // compiled in by the program
    if (icon.open(QIODevice::ReadOnly))
        QApplication::setWindowIcon(QPixmap::fromImage(DecodePng(icon.readAll())));
}

void TApplication::Run()
{
    if (!mainForm)
        return;
    mainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    DestroyComponents();
    mainForm = nullptr;
    delete qApp;
}

void TApplication::ShowException(Exception* E)
{
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), E->Message.c_str());
        return;
    }
    QWidget* parent = mainForm ? mainForm->Widget() : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(E->Message),
        QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::HandleException(TObject* Sender, Exception* E)
{
    if (OnException)
        OnException(Sender, E);
    else
        ShowException(E);
}

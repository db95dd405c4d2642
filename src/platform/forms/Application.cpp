// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#include "Accessibility_p.h"
#include "Announcer.h"
#include "DesktopStartup.h"
#include "Forms.h"
#include "Guard_p.h"
#include "KeyPreview_p.h"
#include "ProgramName_p.h"
#include "XEventBounds.h"

namespace {

TApplication theApplication;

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

// Qt calls exit() from inside its event loop when it cannot go on, as when the
// display goes away under the window. Nothing can be taken down in order then
// (the display is gone, and static destruction would pull the toolkit out
// from under the window): the program ends at once, after Qt's own line.
void EndAtOnceIfTheToolkitGivesUp()
{
    if (qApp)
        std::_Exit(1);
}

void HandleEscaped(Exception& E)
{
    Application->HandleException(nullptr, &E);
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr), title(ProgramName())
{
    SetEscapedExceptionHandler(HandleEscaped);
}

TApplication::~TApplication()
{
    // By static destruction Qt's own statics may be gone, and deleting the
    // QApplication then would crash: Terminate() before main returns does it in order.
}

void TApplication::Initialize()
{
    if (qApp)
        return;
    toolkit = StartDesktopToolkit(title, ":/MAINICON.png",  // the icon the program compiles in
        [](int& argc, char** argv) -> QApplication* { return new PlatformApplication(argc, argv); });
    std::atexit(EndAtOnceIfTheToolkitGivesUp);
    BoundXEvents();
    UsePlatformAccessibility();
    InstallKeyPreview();
    QApplication::setQuitOnLastWindowClosed(false);
}

TForm* TApplication::MainForm() const
{
    return TForm::MainForm();
}

void TApplication::SetMainForm(TForm* form)
{
    TForm::SetMainForm(form);
}

void TApplication::Run()
{
    if (!MainForm())
        return;
    MainForm()->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    DestroyComponents();
    delete toolkit;
    toolkit = nullptr;
}

void TApplication::ShowException(Exception* E)
{
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), E->Message.c_str());
        return;
    }
    // One box at a time: an error raised while one is open (by a call that
    // reached the window around it) is not stacked on it, box inside box.
    static bool open = false;
    if (open)
        return;
    const struct Open {
        Open() { open = true; }
        ~Open() { open = false; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } during;
    QWidget* parent = MainForm() ? MainForm()->Widget() : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(E->Message),
        QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Back where the user was, a screen reader's user hears again what the
    // window shows, which the error left as it was.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    if (QWidget* back = focus ? focus->window() : parent)
        AnnounceShownWhenActive(back);
}

void TApplication::HandleException(TObject* Sender, Exception* E)
{
    if (OnException)
        OnException(Sender, E);
    else
        ShowException(E);
}

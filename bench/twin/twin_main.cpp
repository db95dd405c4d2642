// SPDX-License-Identifier: MIT
// The start-up benchmark's fair reference: the calculator's window written
// directly in Qt Widgets (TwinForm, generated from the form resource at build
// time), started the way the program starts, without the form library: no
// form resource read, no binding, no key preview. It draws the same pixels as
// the program (tests/e2e/twin_pixels.py checks it). The start-up is the
// program's own, from the desktop glue; each step after it names the part of
// the form library it stands for: keep them in step.
#include <QApplication>
#include <QLayout>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DesktopStartup.h"
#include "PlatformChoice.h"
#include "TwinForm.h"

namespace {

// What TForm1's constructor and its About handlers add to the form.
void SetUpCalculator(TwinForm& form)
{
    form.Edit1->setText(QStringLiteral("0,"));
    form.Edit1->setAccessibleName(QStringLiteral(u"Kijelző"));
    // The panel, a dialog, takes the focus on its first tab stop (DialogFocus.cpp).
    QObject::connect(form.Nvjegy1, &QAction::triggered, form.Panel1, [panel = form.Panel1, close = form.BitBtn4] {
        panel->setVisible(true);
        panel->setEnabled(true);
        close->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(form.BitBtn4, &QPushButton::clicked, form.Panel1, [panel = form.Panel1] {
        panel->setVisible(false);
        panel->setEnabled(false);
    });
}

// TForm::FitClientArea, TForm::SizeBeforeFirstShow and TForm::Show: the
// client area at its designed size below the menu bar before the window is
// first shown, the focus on the first tab stop.
void Show(TwinForm& form)
{
    QMainWindow* window = form.window;
    const int menuHeight = TwinForm::hasMenu ? window->menuBar()->sizeHint().height() : 0;
    window->resize(TwinForm::clientWidth, TwinForm::clientHeight + menuHeight);
    window->ensurePolished();
    window->layout()->activate();
    const QSize wanted(TwinForm::clientWidth, TwinForm::clientHeight);
    const QSize have = window->centralWidget()->size();
    if (have != wanted)
        window->resize(window->size() + (wanted - have));
    window->show();
    if (form.firstFocus)
        form.firstFocus->setFocus(Qt::TabFocusReason);
    window->raise();
    window->activateWindow();
}

}  // namespace

int main()
{
    // As the program's main (Main.cpp): Qt is handed the one platform that can start.
    if (!UseFirstWorkingPlatform(PlatformCandidates(std::getenv))) {
        std::fputs("ref_twin: no display\n", stderr);
        return 1;
    }
    // As TApplication::Initialize, less the key preview, the exception net
    // and what the form library needs for itself.
    const std::unique_ptr<QApplication> application(StartDesktopToolkit(
        "pelikon_project", ":/MAINICON.png", [](int& argc, char** argv) { return new QApplication(argc, argv); }));
    TwinForm form;
    SetUpCalculator(form);
    Show(form);
    return QApplication::exec();
}

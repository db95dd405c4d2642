// SPDX-License-Identifier: MIT
// The start-up benchmark's fair reference: the calculator's window written
// directly in Qt Widgets (TwinForm, generated from the form resource at build
// time), started the way the program starts, without the form library: no
// form resource read, no binding, no key preview. It draws the same pixels as
// the program (tests/e2e/twin_pixels.py checks it). Each step below names the
// part of the platform it stands for; keep them in step.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLayout>
#include <QPixmap>
#include <QStyle>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ClassicStyle.h"
#include "PlatformChoice.h"
#include "PngImage.h"
#include "QtTranslation.h"
#include "SessionBus.h"
#include "TwinForm.h"

namespace {

// TApplication::Initialize, less the key preview and the exception net.
void SetUpApplication(bool classic)
{
    if (classic)
        QApplication::setPalette(QApplication::style()->standardPalette());
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QApplication::setApplicationName(QStringLiteral("pelikon_project"));
    QFile icon(QStringLiteral(":/MAINICON.png"));
    if (icon.open(QIODevice::ReadOnly))
        QApplication::setWindowIcon(QPixmap::fromImage(DecodePng(icon.readAll())));
}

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
    // The platform's main (Entry.cpp): Qt is handed the one platform that can start.
    const std::optional<std::string> platform = FirstWorkingPlatform(PlatformCandidates(std::getenv), std::getenv);
    if (!platform) {
        std::fputs("ref_twin: no display\n", stderr);
        return 1;
    }
    setenv("QT_QPA_PLATFORM", platform->c_str(), 1);

    UseOnlyARunningSessionBus();
    const bool classic = qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    if (classic)
        QApplication::setStyle(NewClassicStyle());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    int argc = 1;
    char name[] = "pelikon_project";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ReleaseProbeConnections();
    InstallQtTranslation();
    SetUpApplication(classic);

    TwinForm form;
    SetUpCalculator(form);
    Show(form);
    return QApplication::exec();
}

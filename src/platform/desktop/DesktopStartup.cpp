// SPDX-License-Identifier: MIT
#include "DesktopStartup.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <vector>

#include "ClassicStyle.h"
#include "PlatformChoice.h"
#include "PngImage.h"
#include "QtTranslation.h"
#include "SessionBus.h"

namespace {

// Qt holds on to the command line it is given for the application's life.
int qtArgc = 1;
std::vector<char> qtArgv0;
char* qtArgv[] = {nullptr, nullptr};

}  // namespace

QApplication* StartDesktopToolkit(const std::string& name, const char* icon,
    const std::function<QApplication*(int& argc, char** argv)>& makeApplication)
{
    UseOnlyARunningSessionBus();
    // The look is the classic one everywhere, unless the user asks for another.
    const bool classic = qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    // QApplication owns the style it is given; the analyzer takes Qt's
    // functions for ones that keep nothing.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    if (classic)
        QApplication::setStyle(NewClassicStyle());
    // A window with its own menu bar: no asking the session bus for a global one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    qtArgv0.assign(name.begin(), name.end());
    qtArgv0.push_back('\0');
    qtArgv[0] = qtArgv0.data();
    QApplication* application = makeApplication(qtArgc, qtArgv);
    ReleaseProbeConnections();  // Qt is connected now
    InstallQtTranslation();
    // Its colours are the style's own, whatever the desktop's theme says (a
    // dark one included): the form names system colours and means these.
    if (classic)
        QApplication::setPalette(QApplication::style()->standardPalette());
    // Where the families the form names are not installed, Qt takes the first
    // of these free ones whose metrics fit its keys, before fontconfig's fallbacks.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QApplication::setApplicationName(QString::fromStdString(name));
    QFile png(QString::fromUtf8(icon));
    if (png.open(QIODevice::ReadOnly))
        QApplication::setWindowIcon(QPixmap::fromImage(DecodePng(png.readAll())));
    return application;
}

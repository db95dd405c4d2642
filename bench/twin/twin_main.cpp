// SPDX-License-Identifier: MIT
// The start-up benchmark's fair reference: the calculator's window written
// directly in Qt Widgets (TwinForm, generated from the form resource at build
// time), started the way the program starts, without the form library: no
// form resource read, no binding, no key preview. It draws the same pixels as
// the program (tests/e2e/twin_pixels.py checks it). The start-up is the
// program's own, from the desktop glue; each step after it names the part of
// the form library it stands for: keep them in step.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Announcer.h"
#include "DesktopStartup.h"
#include "DialogPanelFocus.h"
#include "Keypad.h"
#include "PlatformChoice.h"
#include "TwinForm.h"

namespace {

// The About panel holds the focus while shown, by the plain-Qt mechanism the
// form library uses too; its tab stops are those of Qt's focus chain inside it.
PanelFocusRules FocusChainRules(QWidget* panel)
{
    PanelFocusRules rules;
    rules.tabStops = [panel] {
        std::vector<QWidget*> stops;
        for (QWidget* w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                stops.push_back(w);
        return stops;
    };
    rules.returnsTo = [](const QWidget*) { return true; };
    return rules;
}

// Qt's own interfaces but for the window, the panels that are dialogs, and the announcers.
QPointer<QWidget> mainWindow;
QList<QPointer<QWidget>> dialogs;

QAccessibleInterface* TwinInterface(const QString&, QObject* object)
{
    if (QAccessibleInterface* announcement = AnnouncementAccessible(object))
        return announcement;
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget == mainWindow)
        return NewWindowAccessible(widget);
    if (dialogs.contains(widget))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ScreenReader::Describe: the names in words, the descriptions, and each
// key's tooltip, its name and description.
void Describe(TwinForm& form)
{
    auto describe = [](QWidget* key, std::string_view name, const QString& description) {
        if (!name.empty())
            key->setAccessibleName(Text(name));
        key->setAccessibleDescription(description);
        QStringList hint;
        for (const QString& part : {Text(name), description})
            if (!part.isEmpty())
                hint.append(part);
        key->setToolTip(hint.join(Text(keypad::kHintJoin)));
    };
    for (const keypad::Key& row : keypad::kKeys) {
        const bool memory = row.control == "btnMR" || row.control == "btnMC";
        QString description;
        if (!row.keyboard.empty())
            description = Text(keypad::kKeyboardKey) + Text(row.keyboard);
        if (memory)
            description = Text(keypad::kMemoryEmpty) + Text(keypad::kHintJoin) + description;
        describe(form.Control(row.control), row.name, description);
    }
    form.Edit1->setAccessibleName(Text(keypad::kDisplayName));
    form.Edit1->setAccessibleDescription(Text(keypad::kDisplayDescription));
    describe(form.BitBtn4, keypad::kAboutCloseName, QString());
}

// What TForm1's constructor and its About handlers add to the form: what a
// screen reader hears of it, the display's start and its announcer, the
// About panel as a dialog.
void SetUpCalculator(TwinForm& form)
{
    mainWindow = form.window;
    form.Edit1->setText(QStringLiteral("0,"));
    Describe(form);
    form.Panel1->setAccessibleName(Text(keypad::kAboutName));
    dialogs.append(form.Panel1);
    HoldFocusWhileShown(form.Panel1, FocusChainRules(form.Panel1));
    // The display's changes are announced by the handlers that make them,
    // which the twin has none of; the announcer is made at start all the
    // same, and says what the display shows once the window is active.
    NewAnnouncer(form.window, form.Edit1, [edit = form.Edit1] { return edit->text(); });
    QObject::connect(form.Nvjegy1, &QAction::triggered, form.Panel1, [panel = form.Panel1] {
        panel->setVisible(true);
        panel->setEnabled(true);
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
    const int menuHeight = TwinForm::kHasMenu ? window->menuBar()->sizeHint().height() : 0;
    window->resize(TwinForm::kClientWidth, TwinForm::kClientHeight + menuHeight);
    window->ensurePolished();
    window->layout()->activate();
    const QSize wanted(TwinForm::kClientWidth, TwinForm::kClientHeight);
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
    QAccessible::installFactory(TwinInterface);  // UsePlatformAccessibility
    TwinForm form;
    SetUpCalculator(form);
    Show(form);
    return QApplication::exec();
}

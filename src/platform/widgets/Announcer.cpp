// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ControlAccessible.h"

namespace {

// The announcers and their bars alive: asked of every object a screen reader
// meets, and cheaper to look up than a failing cast of each.
std::vector<const QObject*>& Live()
{
    static auto* live = new std::vector<const QObject*>;  // lives as long as the process
    return *live;
}

// Compares addresses only, so a null or foreign pointer gets false without being dereferenced.
bool IsLive(const QObject* object)
{
    const auto& live = Live();
    return std::find(live.begin(), live.end(), object) != live.end();
}

// Keeps an object's address in the list from its construction to its destruction. The static_casts
// in this code rest on that membership instead of a type check, so only announcers and bars may
// derive from it.
class Registered : public QObject {
public:
    explicit Registered(QObject* parent) : QObject(parent) { Live().push_back(this); }
    ~Registered() override { std::erase(Live(), this); }
};

class Announcer;
void SayNext(Announcer* own);

// Posted to an announcer once an event gives it something to say.
const QEvent::Type kSayEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Announcer : public Registered {
public:
    Announcer(QObject* bar, const QWidget* control, std::function<QString()> shown)
        : Registered(bar), control(control), shown(std::move(shown))
    {
    }
    bool event(QEvent* event) override
    {
        // Everything but the posted say event goes on to QObject, which needs its own events, such
        // as deferred deletion.
        if (event->type() != kSayEvent)
            return Registered::event(event);
        SayNext(this);
        return true;
    }
    const QPointer<const QWidget> control;
    const std::function<QString()> shown;
    QString text;  // what was said last
    QString next;  // what is to be said once the event is handled
    bool sayNext = false;
    bool visible = false;
};

// The window's announcers' status bar; it waits for the window to become
// active when what the controls show is to be said then.
class AnnouncementBar : public Registered {
public:
    explicit AnnouncementBar(QWidget* window) : Registered(window), window(window) { }

    // In the order of children(), which gives the announcers the indexes that BarAccessible
    // reports. A live child of a bar is always an Announcer, so the cast holds.
    std::vector<Announcer*> Announcers() const
    {
        std::vector<Announcer*> found;
        for (QObject* child : children())
            if (IsLive(child))
                found.push_back(static_cast<Announcer*>(child));
        return found;
    }

    // Speaks for all of the bar's announcers, not just the newest. In an active window each text
    // is queued through Announce, except that of the focused control; otherwise the bar filters
    // the window's events until it is activated. Three announcers made before the window is active
    // share one wait and are then all announced together.
    void SayShownWhenActive()
    {
        if (window->isActiveWindow()) {
            for (Announcer* a : Announcers())
                if (!a->control || window->focusWidget() != a->control)
                    Announce(a, a->shown());
            return;
        }
        if (!waiting)
            window->installEventFilter(this);
        waiting = true;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            // The filter comes off and the flag is cleared first, so that SayShownWhenActive can
            // start a new wait if the window does not count as active yet.
            window->removeEventFilter(this);
            waiting = false;
            SayShownWhenActive();
        }
        // The bar only watches: the window must still get every event.
        return false;
    }

private:
    QWidget* window;
    bool waiting = false;
};

// Only bars are made as direct children of a window, announcers being children of the bar, so a
// live child found here can be cast. Null until the window's first announcer is made.
AnnouncementBar* BarOf(const QWidget* window)
{
    for (QObject* child : window->children())
        if (IsLive(child))
            return static_cast<AnnouncementBar*>(child);
    return nullptr;
}

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

void SayNext(Announcer* own)
{
    // Cleared before anything is sent, so an Announce arriving during the updates below posts an
    // event of its own instead of being lost.
    own->sayNext = false;
    own->text = own->next;
    // A screen reader presents a notification when it comes into sight.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(own);
    if (!iface)
        return;
    // A notification still in sight is hidden first, so that the show below is a real change.
    // After "1", announcing "12" sends hide, name change, show; repeating "12" sends the same
    // three and is presented again. The first announcement has nothing to hide.
    if (own->visible) {
        // The flag changes before the event goes out, as state() reads it and may be asked while
        // the event is handled.
        own->visible = false;
        Send(iface, QAccessible::ObjectHide);
    }
    Send(iface, QAccessible::NameChanged);
    own->visible = true;
    Send(iface, QAccessible::ObjectShow);
}

// What the bar and the announcers have in common: no widget, no place, read only.
class AnnouncementObjectAccessible : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;
    // Follows QObject ownership, announcer to bar to window, the same tree that the child
    // functions give downwards.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QString text(QAccessible::Text) const override { return {}; }
};

class AnnouncerAccessible : public AnnouncementObjectAccessible {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : AnnouncementObjectAccessible(announcer) { }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Gives the text said last, not the one waiting in next, so the name changes only when SayNext
    // reports it.
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Own()->text : QString(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !Own()->visible;
        s.readOnly = true;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    Announcer* Own() const { return static_cast<Announcer*>(object()); }
};

class BarAccessible : public AnnouncementObjectAccessible {
public:
    explicit BarAccessible(AnnouncementBar* bar) : AnnouncementObjectAccessible(bar) { }

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    int childCount() const override { return static_cast<int>(Own()->Announcers().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<Announcer*> announcers = Own()->Announcers();
        const auto at = static_cast<std::size_t>(index);
        return index >= 0 && at < announcers.size() ? QAccessible::queryAccessibleInterface(announcers[at]) : nullptr;
    }
    // The inverse of child(): both number the announcers by the same list. A null or foreign
    // interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<Announcer*> announcers = Own()->Announcers();
        const auto found = std::find_if(announcers.begin(), announcers.end(),
            [child](const Announcer* a) { return child && child->object() == a; });
        return found == announcers.end() ? -1 : static_cast<int>(found - announcers.begin());
    }

private:
    AnnouncementBar* Own() const { return static_cast<AnnouncementBar*>(object()); }
};

}  // namespace

QObject* NewAnnouncer(QWidget* window, const QWidget* control, std::function<QString()> shown)
{
    // A window has one bar, made with its first announcer and shared by the later ones.
    AnnouncementBar* bar = BarOf(window);
    if (!bar)
        bar = new AnnouncementBar(window);
    auto* announcer = new Announcer(bar, control, std::move(shown));
    bar->SayShownWhenActive();
    return announcer;
}

// The object must come from NewAnnouncer, as the cast is unchecked. If "1" and then "12" arrive
// before the posted event is delivered, the second call only replaces next, and "12" alone is
// said.
void Announce(QObject* announcer, const QString& text)
{
    auto* own = static_cast<Announcer*>(announcer);
    own->next = text;
    if (own->sayNext)
        return;
    own->sayNext = true;
    // The event queue owns the event and drops it if the announcer is destroyed before delivery.
    QCoreApplication::postEvent(own, new QEvent(kSayEvent));
}

void AnnounceShownWhenActive(QWidget* window)
{
    if (AnnouncementBar* bar = BarOf(window))
        bar->SayShownWhenActive();
}

QAccessibleInterface* AnnouncementAccessible(QObject* object)
{
    // Tested before object->parent() is read, so null and foreign objects stop here.
    if (!IsLive(object))
        return nullptr;
    // An announcer's parent is its bar, a bar's its window.
    if (IsLive(object->parent()))
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    return new BarAccessible(static_cast<AnnouncementBar*>(object));
}

namespace {

// Adds the bar, which is no widget and so is not counted by the base class, as the last child.
// With three widgets, indexes 0 to 2 go to the base, the bar is 3 and childCount() is 4. The three
// functions must agree on this numbering.
class WindowAccessible : public ControlAccessible {
public:
    explicit WindowAccessible(QWidget* window) : ControlAccessible(window, QAccessible::Window) { }

    int childCount() const override { return ControlAccessible::childCount() + (BarOf(widget()) ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = ControlAccessible::childCount();
        if (index < widgets)
            return ControlAccessible::child(index);
        AnnouncementBar* bar = BarOf(widget());
        return bar && index == widgets ? QAccessible::queryAccessibleInterface(bar) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const AnnouncementBar* bar = BarOf(widget());
        if (bar && child && child->object() == bar)
            return ControlAccessible::childCount();
        return ControlAccessible::indexOfChild(child);
    }
};

}  // namespace

QAccessibleInterface* NewWindowAccessible(QWidget* window)
{
    return new WindowAccessible(window);
}

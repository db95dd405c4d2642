// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ControlAccessible.h"

namespace {

// The announcers alive: asked of every object a screen reader meets, and
// cheaper to look up than a failing cast of each.
std::vector<const QObject*>& LiveAnnouncers()
{
    static auto* live = new std::vector<const QObject*>;  // lives as long as the process
    return *live;
}

class Announcer : public QObject {
public:
    explicit Announcer(QObject* parent) : QObject(parent) { LiveAnnouncers().push_back(this); }
    ~Announcer() override { std::erase(LiveAnnouncers(), this); }
    QString text;
    bool shown = false;
};

class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) { }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Own()->text : QString(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !Own()->shown;
        s.readOnly = true;
        return s;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    Announcer* Own() const { return static_cast<Announcer*>(object()); }
};

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

QObject* NewAnnouncer(QWidget* window)
{
    return new Announcer(window);
}

void Announce(QObject* announcer, const QString& text)
{
    auto* own = static_cast<Announcer*>(announcer);
    own->text = text;
    // A screen reader presents a notification when it comes into sight.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(own);
    if (!iface)
        return;
    if (own->shown) {
        own->shown = false;
        Send(iface, QAccessible::ObjectHide);
    }
    Send(iface, QAccessible::NameChanged);
    own->shown = true;
    Send(iface, QAccessible::ObjectShow);
}

bool IsAnnouncer(const QObject* object)
{
    const auto& live = LiveAnnouncers();
    return std::find(live.begin(), live.end(), object) != live.end();
}

std::vector<QObject*> AnnouncersOf(const QWidget* window)
{
    std::vector<QObject*> found;
    for (QObject* child : window->children())
        if (IsAnnouncer(child))
            found.push_back(child);
    return found;
}

QAccessibleInterface* NewAnnouncerAccessible(QObject* announcer)
{
    return new AnnouncerAccessible(static_cast<Announcer*>(announcer));
}

namespace {

class WindowAccessible : public ControlAccessible {
public:
    explicit WindowAccessible(QWidget* window) : ControlAccessible(window, QAccessible::Window) { }

    int childCount() const override
    {
        return ControlAccessible::childCount() + static_cast<int>(AnnouncersOf(widget()).size());
    }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = ControlAccessible::childCount();
        if (index < widgets)
            return ControlAccessible::child(index);
        const std::vector<QObject*> announcers = AnnouncersOf(widget());
        const auto at = static_cast<std::size_t>(index - widgets);
        return at < announcers.size() ? QAccessible::queryAccessibleInterface(announcers[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QObject*> announcers = AnnouncersOf(widget());
        for (std::size_t i = 0; i < announcers.size(); ++i)
            if (child && child->object() == announcers[i])
                return ControlAccessible::childCount() + static_cast<int>(i);
        return ControlAccessible::indexOfChild(child);
    }
};

}  // namespace

QAccessibleInterface* NewWindowAccessible(QWidget* window)
{
    return new WindowAccessible(window);
}

// SPDX-License-Identifier: MIT
#include "BusConnection_p.h"

#include <dbus/dbus.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>

#include "LoadedLibrary.h"

namespace {

// QtDBus has libdbus loaded already.
#define PELIKON_DBUS_SYMBOLS(X) X(dbus_connection_set_max_received_size)

PELIKON_SYMBOL_TABLE(DBusLibrary, "libdbus-1.so.3", PELIKON_DBUS_SYMBOLS);

// The bus delivers at most 1 GB at once (its own limit), a good deal less in
// the second at most that the window is ever away from its event loop.
constexpr long kReceiveMark = 1L << 30;

// A bus that reads answers a ping within milliseconds, and within a second
// on a desktop however busy; one in ten of a second is asked again.
constexpr qint64 kPatienceMs = 1000;
constexpr qint64 kPingEveryMs = 100;

struct Ping {
    bool waiting = false;
    QElapsedTimer sent;
    QElapsedTimer answered;
};

Ping& LastPing()
{
    static Ping ping;
    return ping;
}

}  // namespace

void KeepReading(const QDBusConnection& bus)
{
    const auto* dbus = Loaded<DBusLibrary>();
    if (bus.isConnected() && dbus)
        dbus->dbus_connection_set_max_received_size(static_cast<DBusConnection*>(bus.internalPointer()), kReceiveMark);
}

bool Stalled(const QDBusConnection& bus)
{
    Ping& ping = LastPing();
    if (ping.waiting)
        return ping.sent.elapsed() > kPatienceMs;
    if (ping.answered.isValid() && ping.answered.elapsed() < kPingEveryMs)
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // Owned by the application, in case the answer never comes.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* done) {
        Ping& last = LastPing();
        last.waiting = false;
        last.answered.start();
        done->deleteLater();
    });
    ping.waiting = true;
    ping.sent.start();
    return false;
}

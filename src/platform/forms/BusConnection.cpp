// SPDX-License-Identifier: MIT
#include "BusConnection_p.h"

#include <dbus/dbus.h>

#include <QDBusConnection>

#include "LoadedLibrary.h"

namespace {

// QtDBus has libdbus loaded already.
#define PELIKON_DBUS_SYMBOLS(X)                                                                                        \
    X(dbus_connection_set_max_received_size)                                                                           \
    X(dbus_connection_get_outgoing_size)

PELIKON_SYMBOL_TABLE(DBusLibrary, "libdbus-1.so.3", PELIKON_DBUS_SYMBOLS);

// The bus delivers at most 1 GB at once (its own limit), a good deal less in
// the second at most that the window is ever away from its event loop.
constexpr long kReceiveMark = 1L << 30;

// Some thousands of events: a bus that reads takes them within milliseconds.
constexpr long kMostQueued = 1L << 20;

DBusConnection* Raw(const QDBusConnection& bus)
{
    return bus.isConnected() ? static_cast<DBusConnection*>(bus.internalPointer()) : nullptr;
}

}  // namespace

void KeepReading(const QDBusConnection& bus)
{
    const auto* dbus = Loaded<DBusLibrary>();
    if (DBusConnection* raw = Raw(bus); raw && dbus)
        dbus->dbus_connection_set_max_received_size(raw, kReceiveMark);
}

bool Backlogged(const QDBusConnection& bus)
{
    const auto* dbus = Loaded<DBusLibrary>();
    DBusConnection* raw = Raw(bus);
    return raw && dbus && dbus->dbus_connection_get_outgoing_size(raw) > kMostQueued;
}

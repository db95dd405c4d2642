// SPDX-License-Identifier: MIT
// What the form library needs of a bus connection that QtDBus does not
// offer: how much it lets in, and how much waits to go out. Private to the
// form library.
#pragma once

class QDBusConnection;

// The connection goes on reading whatever its clients send. libdbus stops
// reading once the messages not yet handled pass 63 MB and starts again as
// the window lets them go, but QtDBus cannot start a reader from the window's
// thread: past that mark the connection stays deaf. The mark is put beyond
// what the bus can deliver in the time the window ever spends away.
void KeepReading(const QDBusConnection& bus);

// Whether more waits to be sent than a bus that reads would ever leave
// queued: it has stopped, or a listener on it has.
bool Backlogged(const QDBusConnection& bus);

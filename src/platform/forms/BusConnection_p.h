// SPDX-License-Identifier: MIT
// What the form library needs to know of a bus connection beyond what
// QtDBus offers: that it goes on reading, and whether the bus still reads
// what it is sent. Private to the form library.
#pragma once

class QDBusConnection;

// The connection goes on reading whatever its clients send. libdbus stops
// reading once the messages not yet handled pass 63 MB and starts again as
// the window lets them go, but QtDBus cannot start a reader from the window's
// thread: past that mark the connection stays deaf. The mark is put beyond
// what the bus can deliver in the time the window ever spends away.
void KeepReading(const QDBusConnection& bus);

// Whether the bus has stopped taking what the connection sends: it has not
// answered a ping within a second. What is sent to it meanwhile
// would wait in the window, in QtDBus's own queue, for as long as it stays
// stopped. Each call may send the next ping.
bool Stalled(const QDBusConnection& bus);

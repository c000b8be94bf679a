// Whether this program talks to a session bus at all: its launcher entry and its
// desktop notification use one only when a bus is already running.
#pragma once

#include <QDBusConnection>
#include <optional>

// The session bus when one is running, else none. An address must be known
// first (DBUS_SESSION_BUS_ADDRESS, or the socket "bus" in XDG_RUNTIME_DIR):
// without one, connecting would let libdbus autolaunch a private bus
// (dbus-launch, when DISPLAY is set) that outlives the program, and a desktop
// without a bus would pay for the attempt. This keeps only the program's own
// calls from starting a bus. It does not stop Qt itself: on X11 the platform's
// accessibility bridge asks for the session bus at start-up and may autolaunch
// one all the same. A known address with no daemon behind it gives none too.
std::optional<QDBusConnection> runningSessionBus();

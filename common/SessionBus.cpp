/*
 * Looks for a bus address in the environment first and only then asks Qt for its session
 * connection, which is handed out only when connected.
 */
#include "common/SessionBus.h"

#include <QFileInfo>

std::optional<QDBusConnection> runningSessionBus()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool addressKnown =
        !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QLatin1String("/bus")));
    if (!addressKnown)
        return std::nullopt;
    // This call may itself connect, so it must stay behind the address check.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    return bus;
}

// Launcher progress on the session bus: the broadcast signal
// com.canonical.Unity.LauncherEntry.Update, which the KDE task manager, the
// Ubuntu dock, Dash-to-Dock and Plank show on the program's launcher icon.
#pragma once

#include "taskbar/ProgressLook.h"

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

namespace sorvo::taskbar {

// "application://" + the desktop file name + ".desktop", which the launchers
// match against their entries.
QString launcherApplicationUri();
// The object path the signal is sent from, derived from the desktop file name.
QString launcherObjectPath();

// The progress the launcher is sent: the fraction in whole hundredths, full only
// at the end. Docks draw the bar a few dozen pixels wide, where a hundredth is
// below a pixel; a countdown of several minutes then sends one signal every
// few seconds instead of one a second.
inline constexpr double kProgressSteps = 100.0;
double launcherProgress(double fraction);

enum class Urgency
{
    NotUrgent,
    Urgent
};

// Whether a signal is only queued on the connection, or awaited until the bus
// has it.
enum class Delivery
{
    Queued,
    Awaited
};

class LauncherEntry
{
public:
    // Without a bus nothing is ever sent. The path and the application address
    // are taken from the desktop file name once, here.
    explicit LauncherEntry(std::optional<QDBusConnection> bus)
        : m_bus(std::move(bus)), m_path(launcherObjectPath()), m_applicationUri(launcherApplicationUri())
    {
    }

    // Sends the look unless it is what was sent last: "progress" (launcherProgress) and
    // "progress-visible" (false, with progress 0, for no bar; a marquee shows the
    // last value, as launchers have no moving bar).
    void show(const ProgressLook& look);

    // Sends "urgent" unless it is what was sent last: docks then draw the
    // launcher icon as demanding attention until it is sent NotUrgent. An
    // Awaited delivery returns only once the bus has the signal, so that it is
    // not lost when the program ends right after, or after a tenth of a second
    // when the bus does not answer.
    void setUrgent(Urgency urgency, Delivery delivery = Delivery::Queued);

private:
    struct Sent
    {
        bool visible;
        double progress;
        bool operator==(const Sent&) const = default;
    };

    // One Update signal of the entry with these properties.
    void sendUpdate(const QVariantMap& properties);

    std::optional<QDBusConnection> m_bus;
    QString m_path;
    QString m_applicationUri;
    // A program that starts shows no bar, and says nothing until it shows one: a
    // "no bar" at start would take away the bar of another copy counting.
    Sent m_sent{false, 0.0};
    bool m_urgent = false;
};

// The program's one launcher entry, on the running session bus: the taskbar
// list sends the progress through it and the alarm notice the urgent flag, so
// that what was sent last is known in one place. Made on first use; it lives
// while someone holds it.
std::shared_ptr<LauncherEntry> applicationLauncherEntry();

} // namespace sorvo::taskbar

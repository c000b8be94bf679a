#include "taskbar/LauncherEntry.h"

#include "common/SessionBus.h"

#include <QDBusMessage>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace sorvo::taskbar {

namespace {

const QString kLauncherInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString kUpdateMember = QStringLiteral("Update");
// A live bus daemon answers within a millisecond or two.
constexpr int kDeliveryWaitMs = 100;

std::weak_ptr<LauncherEntry> g_applicationEntry;

QString desktopFileBaseName()
{
    QString name = QGuiApplication::desktopFileName();
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(int(sizeof(".desktop") - 1));
    return name;
}

} // namespace

QString launcherApplicationUri()
{
    return QLatin1String("application://") + desktopFileBaseName() + QLatin1String(".desktop");
}

QString launcherObjectPath()
{
    // Each dot-separated part of the name becomes one path element of the
    // characters D-Bus allows.
    static const QRegularExpression notAllowed(QStringLiteral("[^A-Za-z0-9_]"));
    QString path;
    for (QString part : desktopFileBaseName().split(QLatin1Char('.'), Qt::SkipEmptyParts))
        path += QLatin1Char('/') + part.replace(notAllowed, QStringLiteral("_"));
    return path + QLatin1String("/LauncherEntry");
}

double launcherProgress(double fraction)
{
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    if (clamped == 1.0)
        return 1.0;
    return std::min(std::round(clamped * kProgressSteps), kProgressSteps - 1.0) / kProgressSteps;
}

void LauncherEntry::show(const ProgressLook& look)
{
    if (!m_bus)
        return;
    // A hidden bar looks the same whatever its value.
    const bool visible = look.style != tbpsNone;
    const Sent sent{visible, visible ? launcherProgress(look.fraction) : 0.0};
    if (m_sent == sent)
        return;
    m_sent = sent;
    sendUpdate(
        {{QStringLiteral("progress"), sent.progress}, {QStringLiteral("progress-visible"), sent.visible}});
}

void LauncherEntry::sendUpdate(const QVariantMap& properties)
{
    QDBusMessage update = QDBusMessage::createSignal(m_path, kLauncherInterface, kUpdateMember);
    update << m_applicationUri << properties;
    m_bus->send(update);
}

void LauncherEntry::setUrgent(Urgency urgency, Delivery delivery)
{
    const bool urgent = urgency == Urgency::Urgent;
    if (!m_bus || urgent == m_urgent)
        return;
    m_urgent = urgent;
    sendUpdate({{QStringLiteral("urgent"), urgent}});
    // A connection delivers in order: once the bus daemon has answered a call
    // sent after the signal, the signal is out. A bus that does not answer is
    // given up after kDeliveryWaitMs, not after the default call timeout.
    if (delivery == Delivery::Awaited) {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        m_bus->call(ping, QDBus::Block, kDeliveryWaitMs);
    }
}

std::shared_ptr<LauncherEntry> applicationLauncherEntry()
{
    std::shared_ptr<LauncherEntry> entry = g_applicationEntry.lock();
    if (!entry) {
        entry = std::make_shared<LauncherEntry>(runningSessionBus());
        g_applicationEntry = entry;
    }
    return entry;
}

} // namespace sorvo::taskbar

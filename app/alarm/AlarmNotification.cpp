// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints,
// expire_timeout) and CloseNotification(id) of the Desktop Notifications
// protocol. The notification is critical so that it stays until closed, and
// silent because the alarm window plays the chime itself.
#include "app/alarm/AlarmNotification.h"

#include "common/SessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QVariantMap>

namespace sorvo::app {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

constexpr uchar kUrgencyCritical = 2;
constexpr int kExpireAtServerDefault = -1;
// How long Notify may take while the notice is up: long enough for the bus to
// start a notification daemon on demand. The dismissal waits for it only
// briefly (kNotifyAnswerWaitMs).
constexpr int kNotifyTimeoutMs = 3000;
// The longest that the dismissal waits for the answer to Notify, then for the
// close to be delivered.
constexpr int kNotifyAnswerWaitMs = 100;
constexpr int kCloseWaitMs = 100;
// How often the dismissal looks whether the answer to Notify has come.
constexpr int kAnswerPollMs = 5;

QDBusMessage notifyMessage(const QString& message)
{
    const QString desktopEntry = QGuiApplication::desktopFileName();
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical));
    hints.insert(QStringLiteral("suppress-sound"), true);
    if (!desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktopEntry);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QGuiApplication::applicationDisplayName() << quint32(0) << desktopEntry << message << QString()
         << QStringList() << hints << qint32(kExpireAtServerDefault);
    return call;
}

} // namespace

AlarmNotification::AlarmNotification(QObject* parent) : QObject(parent) {}

AlarmNotification::AlarmNotification(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
}

AlarmNotification::~AlarmNotification() = default;

void AlarmNotification::post(const QString& message)
{
    if (m_posted)
        return;
    m_posted = true;
    if (!m_bus)
        m_bus = runningSessionBus();
    if (!m_bus || !m_bus->isConnected())
        return;
    m_pending = new QDBusPendingCallWatcher(m_bus->asyncCall(notifyMessage(message), kNotifyTimeoutMs), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this, &AlarmNotification::onNotifyFinished);
}

void AlarmNotification::onNotifyFinished(QDBusPendingCallWatcher* watcher)
{
    takeNotifyAnswer(watcher);
    if (m_withdrawn)
        sendClose();
}

void AlarmNotification::takeNotifyAnswer(QDBusPendingCallWatcher* watcher)
{
    const QDBusPendingReply<quint32> reply = *watcher;
    if (!reply.isError())
        m_id = reply.value();
    if (watcher == m_pending)
        m_pending = nullptr;
    // Taken once: a finished signal still on its way finds no receiver.
    watcher->disconnect(this);
    watcher->deleteLater();
}

void AlarmNotification::withdraw()
{
    if (m_withdrawn)
        return;
    m_withdrawn = true;
    if (m_pending != nullptr) {
        // The bus thread marks the call finished when the answer arrives;
        // waitForFinished would wait out the whole NotifyTimeoutMs instead.
        const QDeadlineTimer deadline(kNotifyAnswerWaitMs);
        while (!m_pending->isFinished() && !deadline.hasExpired())
            QThread::msleep(kAnswerPollMs);
        if (!m_pending->isFinished())
            return; // no id to close; the service did not answer in time
        takeNotifyAnswer(m_pending);
    }
    sendClose();
}

void AlarmNotification::sendClose()
{
    if (m_id == 0 || !m_bus)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << m_id;
    m_id = 0;
    // Answered at once by a live service; waiting for that makes sure the
    // close is out before the program, which ends right after the dismissal,
    // exits. A service that does not answer is given up after kCloseWaitMs.
    m_bus->call(call, QDBus::Block, kCloseWaitMs);
}

} // namespace sorvo::app

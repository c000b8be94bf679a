// The desktop notification that accompanies the alarm window: posted through
// org.freedesktop.Notifications when the window shows, closed when it is
// dismissed. Without a session bus or a notification service nothing happens.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QString>
#include <optional>

namespace sorvo::app {

class AlarmNotification final : public QObject
{
    Q_OBJECT

public:
    // On the session bus if one is running (runningSessionBus), looked for only
    // when a notification is posted.
    explicit AlarmNotification(QObject* parent = nullptr);
    explicit AlarmNotification(const QDBusConnection& bus, QObject* parent = nullptr);
    ~AlarmNotification() override;

    // Posts the notification once; never waits for the service.
    void post(const QString& message);
    // Closes the posted notification. The program ends right after this, so
    // it waits for the service only briefly (about 200 ms all told): for
    // the answer to the post if that is still out, then for the close to be
    // delivered. A live service answers within milliseconds; a service that
    // hangs leaves its notification to itself instead of holding up the end.
    void withdraw();

private:
    void onNotifyFinished(QDBusPendingCallWatcher* watcher);
    void takeNotifyAnswer(QDBusPendingCallWatcher* watcher);
    void sendClose();

    std::optional<QDBusConnection> m_bus;
    QDBusPendingCallWatcher* m_pending = nullptr;
    quint32 m_id = 0; // the service's id; 0 is never handed out
    bool m_posted = false;
    bool m_withdrawn = false;
};

} // namespace sorvo::app

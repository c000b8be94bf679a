// A desktop notification service that takes calls and never answers them, as
// a hanging notification daemon does. It owns org.freedesktop.Notifications
// on the session bus, prints "ready" once it does, and one line per call it
// receives ("Notify", "CloseNotification <id>").
//
//   sorvo_silent_notifications [--answer-notify]
//
// With --answer-notify, Notify is answered with the id 7 and only
// CloseNotification goes unanswered.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace {

void report(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class SilentNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit SilentNotifications(bool answerNotify) : m_answerNotify(answerNotify) {}

public slots:
    uint Notify(const QString&, uint, const QString&, const QString&, const QString&, const QStringList&,
                const QVariantMap&, int)
    {
        report("Notify");
        if (!m_answerNotify)
            setDelayedReply(true); // and no reply ever follows
        return kAnsweredId;
    }
    void CloseNotification(uint id)
    {
        report("CloseNotification " + QByteArray::number(id));
        setDelayedReply(true);
    }

private:
    static constexpr uint kAnsweredId = 7;
    bool m_answerNotify;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SilentNotifications service(QCoreApplication::arguments().contains(QStringLiteral("--answer-notify")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot own org.freedesktop.Notifications on the session bus\n");
        return 1;
    }
    report("ready");
    return QCoreApplication::exec();
}

#include "SilentNotificationService.moc"

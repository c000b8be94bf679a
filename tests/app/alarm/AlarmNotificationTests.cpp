// The desktop notification of the alarm against a private session bus with a
// notification service stand-in: what Notify carries, that the dismissal
// closes it, and that no service or no bus changes nothing for the window.
#include "app/alarm/AlarmNotification.h"
#include "app/alarm/F_Sorvo2.h"
#include "app/core/MainTexts.h"
#include "tests/support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kReplyTimeoutMs = 5000;
const QString kAppId = QStringLiteral("org.example.SorvoTimer");

struct NotifyCall
{
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
};

// Answers the two methods the alarm uses and records every call. Lives in a
// thread of its own so that the alarm's blocking close does not wait on it.
class NotificationStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    static constexpr uint kFirstId = 41;

    QList<NotifyCall> notifies() const
    {
        QMutexLocker lock(&m_mutex);
        return m_notifies;
    }
    QList<uint> closes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_closes;
    }

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        QMutexLocker lock(&m_mutex);
        m_notifies.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        return kFirstId + static_cast<uint>(m_notifies.size()) - 1;
    }
    void CloseNotification(uint id)
    {
        QMutexLocker lock(&m_mutex);
        m_closes.append(id);
    }

private:
    mutable QMutex m_mutex;
    QList<NotifyCall> m_notifies;
    QList<uint> m_closes;
};

// Takes Notify and never answers, as a hanging notification daemon does.
class SilentStandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    int notifies() const { return m_notifies.loadAcquire(); }

public slots:
    uint Notify(const QString&, uint, const QString&, const QString&, const QString&, const QStringList&,
                const QVariantMap&, int)
    {
        m_notifies.fetchAndAddRelease(1);
        setDelayedReply(true); // and no reply follows
        return 0;
    }

private:
    QAtomicInt m_notifies;
};

// A private session bus for one test; the connections made on it are closed
// and the daemon stopped at the end.
class AlarmNotificationBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_bus.started())
            GTEST_SKIP() << "dbus-daemon cannot be started";
        ASSERT_FALSE(m_bus.address().isEmpty()) << "dbus-daemon printed no address";
        QGuiApplication::setDesktopFileName(kAppId);
    }

    void TearDown() override
    {
        if (m_serviceThread.isRunning()) {
            m_serviceThread.quit();
            m_serviceThread.wait();
        }
        m_standIn.reset();
        m_silentStandIn.reset();
        for (const QString& name : std::as_const(m_connectionNames))
            QDBusConnection::disconnectFromBus(name);
    }

    // A connection to the test's bus, or to the bus at the given address.
    QDBusConnection connect(const QString& name, const QString& address = QString())
    {
        const QString unique = name + QString::number(reinterpret_cast<quintptr>(this));
        m_connectionNames.append(unique);
        return QDBusConnection::connectToBus(address.isEmpty() ? m_bus.address() : address, unique);
    }

    // Puts the answering stand-in on the bus under the notification service's name.
    void startService()
    {
        m_standIn = std::make_unique<NotificationStandIn>();
        putOnBus(m_standIn.get());
    }

    void putOnBus(QObject* service)
    {
        service->moveToThread(&m_serviceThread);
        m_serviceThread.start();
        QDBusConnection bus = connect(QStringLiteral("service"));
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), service,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    const PrivateSessionBus m_bus; // first, so that it goes last
    QStringList m_connectionNames;
    QThread m_serviceThread;
    std::unique_ptr<NotificationStandIn> m_standIn;
    std::unique_ptr<SilentStandIn> m_silentStandIn;
};

TEST_F(AlarmNotificationBus, ShowingPostsACriticalSilentNotificationAndDismissingClosesIt)
{
    startService();
    QWidget mainWindow;
    auto notification = std::make_unique<sorvo::app::AlarmNotification>(connect(QStringLiteral("alarm")));
    TFSorvo2 notice(&mainWindow, AlarmServices{nullptr, std::move(notification), nullptr});

    notice.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_standIn->notifies().isEmpty(); }, kReplyTimeoutMs));
    const QList<NotifyCall> calls = m_standIn->notifies();
    ASSERT_EQ(calls.size(), 1);
    const NotifyCall& call = calls.front();
    EXPECT_EQ(call.summary, mainText(mtMessage));
    EXPECT_EQ(call.appIcon, kAppId);
    EXPECT_EQ(call.replacesId, 0u);
    const QVariant urgency = call.hints.value(QStringLiteral("urgency"));
    EXPECT_EQ(urgency.metaType(), QMetaType::fromType<uchar>()) << "urgency must be a D-Bus byte";
    EXPECT_EQ(urgency.value<uchar>(), 2);
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), kAppId);
    EXPECT_EQ(call.hints.value(QStringLiteral("suppress-sound")).metaType(), QMetaType::fromType<bool>());
    EXPECT_TRUE(call.hints.value(QStringLiteral("suppress-sound")).toBool());
    EXPECT_TRUE(m_standIn->closes().isEmpty()) << "closed before the dismissal";

    // Let the id come back before the user acts, as it would.
    QTest::qWait(100);
    QTest::keyClick(notice.findChild<QPushButton*>(QStringLiteral("BBOK")), Qt::Key_Return);
    EXPECT_FALSE(notice.isVisible());
    // The close is delivered before the dismissal returns: the program ends right after it.
    EXPECT_EQ(m_standIn->closes(), QList<uint>{NotificationStandIn::kFirstId});
}

TEST_F(AlarmNotificationBus, DismissedBeforeTheServiceAnsweredStillCloses)
{
    startService();
    sorvo::app::AlarmNotification notification(connect(QStringLiteral("alarm")));
    notification.post(QStringLiteral("Your tea is prepared"));
    notification.withdraw(); // at once, with the Notify reply still on its way
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_standIn->closes().isEmpty(); }, kReplyTimeoutMs));
    EXPECT_EQ(m_standIn->notifies().size(), 1);
    EXPECT_EQ(m_standIn->closes(), QList<uint>{NotificationStandIn::kFirstId});
}

// The program ends right after the dismissal: a service that never answers
// must not hold it up for the whole time the post may take (3 s).
TEST_F(AlarmNotificationBus, DismissedWhileTheServiceHangsDoesNotWaitForIt)
{
    m_silentStandIn = std::make_unique<SilentStandIn>();
    putOnBus(m_silentStandIn.get());
    sorvo::app::AlarmNotification notification(connect(QStringLiteral("alarm")));
    notification.post(QStringLiteral("Your tea is prepared"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_silentStandIn->notifies() == 1; }, kReplyTimeoutMs));
    QElapsedTimer clock;
    clock.start();
    notification.withdraw();
    EXPECT_LT(clock.elapsed(), 1000) << "withdraw waited for the hanging service";
}

TEST_F(AlarmNotificationBus, PostedOnceHoweverOftenTheWindowShows)
{
    startService();
    QWidget mainWindow;
    TFSorvo2 notice(&mainWindow, AlarmServices{nullptr,
                                               std::make_unique<sorvo::app::AlarmNotification>(
                                                   connect(QStringLiteral("alarm"))),
                                               nullptr});
    notice.show();
    notice.hide();
    notice.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_standIn->notifies().isEmpty(); }, kReplyTimeoutMs));
    QTest::qWait(200);
    EXPECT_EQ(m_standIn->notifies().size(), 1);
}

// With no notification service on the bus, or with no bus at all, the notice
// shows and closes as ever.
TEST_F(AlarmNotificationBus, NoServiceOrNoBusLeavesTheWindowAlone)
{
    const struct
    {
        const char* name;
        QString address; // empty: the test's bus, where no service runs
        bool connected;
    } rows[] = {
        {"no service on the bus", QString(), true},
        {"no bus", QStringLiteral("unix:path=/nonexistent/bus"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QDBusConnection bus = connect(QString::fromLatin1(row.name), row.address);
        ASSERT_EQ(bus.isConnected(), row.connected);
        if (row.connected) {
            ASSERT_FALSE(
                bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")));
        }
        QWidget mainWindow;
        TFSorvo2 notice(
            &mainWindow,
            AlarmServices{nullptr, std::make_unique<sorvo::app::AlarmNotification>(bus), nullptr});
        notice.show();
        EXPECT_TRUE(notice.isVisible());
        if (row.connected)
            QTest::qWait(100); // the error reply arrives and is dropped
        notice.accept();
        EXPECT_FALSE(notice.isVisible());
    }
}

} // namespace

#include "AlarmNotificationTests.moc"

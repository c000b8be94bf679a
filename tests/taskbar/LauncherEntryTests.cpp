// The launcher progress a dock sees: Update signals caught by a listener on a
// private session bus while the wrapper runs a short countdown, and silence
// where there is no session bus.
#include "common/SessionBus.h"
#include "taskbar/DesktopTaskbarList.h"
#include "taskbar/LauncherEntry.h"
#include "taskbar/Win7TaskBarProgressUnit.h"
#include "tests/support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using sorvo::taskbar::Delivery;
using sorvo::taskbar::Urgency;

// Started before any test asks for the session bus, so that the process's
// session bus is this one.
class SessionBusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_FALSE(bus->address().isEmpty()) << "dbus-daemon did not start";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
    }
    void TearDown() override { bus.reset(); }

    std::unique_ptr<PrivateSessionBus> bus;
};

SessionBusEnvironment* g_sessionBus =
    static_cast<SessionBusEnvironment*>(::testing::AddGlobalTestEnvironment(new SessionBusEnvironment));

const QString kListenerName = QStringLiteral("launcher-listener");

// One pass of the event loop, as the main window's timer gives between ticks.
void nextPass()
{
    QCoreApplication::processEvents();
}

// Records each Update signal as one line: "<path> <signature> <app uri> visible|hidden <progress>",
// or "<path> <signature> <app uri> urgent|calm" for one that sets the urgent flag.
class LauncherListener : public QObject
{
    Q_OBJECT
public:
    LauncherListener() : m_bus(QDBusConnection::connectToBus(g_sessionBus->bus->address(), kListenerName))
    {
        m_bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                      QStringLiteral("Update"), this, SLOT(receive(QDBusMessage)));
        // The bus handles a connection's messages in order: once this call is
        // answered, the match rule for the signal is in place.
        m_bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    ~LauncherListener() override { QDBusConnection::disconnectFromBus(kListenerName); }

    bool connected() const { return m_bus.isConnected(); }

    // Sends a last update of its own through the process's session bus and waits
    // for it: every update sent before has then arrived too. Returns the lines
    // before the marker.
    std::vector<std::string> updatesUntilMarker()
    {
        // Sent as a raw signal: its progress is no hundredth, so no update of the
        // launcher entry can be taken for it.
        QDBusMessage marker = QDBusMessage::createSignal(sorvo::taskbar::launcherObjectPath(),
                                                         QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                         QStringLiteral("Update"));
        marker << sorvo::taskbar::launcherApplicationUri()
               << QVariantMap{{QStringLiteral("progress"), kMarkerProgress},
                              {QStringLiteral("progress-visible"), true}};
        QDBusConnection::sessionBus().send(marker);
        const bool seen =
            QTest::qWaitFor([this] { return !m_lines.isEmpty() && m_lines.last().endsWith(markerLine()); });
        EXPECT_TRUE(seen) << "the marker update never arrived";
        std::vector<std::string> before;
        for (const QString& line : m_lines)
            before.push_back(line.toStdString());
        if (seen)
            before.pop_back();
        return before;
    }

private slots:
    void receive(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        QString line = message.path() + QLatin1Char(' ') + message.signature();
        if (arguments.size() == 2) {
            const auto properties = qdbus_cast<QVariantMap>(arguments.at(1));
            line += QLatin1Char(' ') + arguments.at(0).toString() + QLatin1Char(' ');
            if (properties.contains(QStringLiteral("urgent")))
                line += properties.value(QStringLiteral("urgent")).toBool() ? QStringLiteral("urgent")
                                                                            : QStringLiteral("calm");
            else
                line += (properties.value(QStringLiteral("progress-visible")).toBool()
                             ? QStringLiteral("visible ")
                             : QStringLiteral("hidden ")) +
                        QString::number(properties.value(QStringLiteral("progress")).toDouble(), 'f', 4);
        }
        m_lines << line;
    }

private:
    static constexpr double kMarkerProgress = 0.1234;
    static QString markerLine() { return QString::number(kMarkerProgress, 'f', 4); }

    QDBusConnection m_bus;
    QStringList m_lines;
};

// Sets the desktop file name for one test.
class TaskbarLauncher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_desktopFileName = QGuiApplication::desktopFileName();
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.SorvoTest"));
    }
    void TearDown() override { QGuiApplication::setDesktopFileName(m_desktopFileName); }

    // The start of every line the listener records for this application.
    static std::string prefix()
    {
        return "/org/example/SorvoTest/LauncherEntry sa{sv} application://org.example.SorvoTest.desktop ";
    }

private:
    QString m_desktopFileName;
};

TEST_F(TaskbarLauncher, CountdownShowsAGrowingBarThenNone)
{
    LauncherListener listener;
    ASSERT_TRUE(listener.connected());
    QWidget window;
    {
        // As the main window drives it: a 5 s preset, one tick a second, Stop at the end.
        TWin7TaskProgressBar bar(window.winId(), sorvo::taskbar::createDesktopTaskbarList(&window));
        nextPass();
        const int preset = 5;
        bar.setMax(preset + 1);
        nextPass();
        for (int elapsed = 0; elapsed < preset; ++elapsed) {
            bar.setProgress(elapsed + 1);
            bar.setStyle(elapsed >= preset - 2 ? tbpsError : tbpsNormal);
            nextPass();
        }
        bar.setProgress(bar.Max());
        nextPass();
        bar.setStyle(tbpsNone);
        nextPass();
    }
    const std::vector<std::string> expected = {
        // Creation settles on no bar, which a starting program does not send:
        // another copy's bar stays. Max changes no hidden bar; the first tick shows it.
        prefix() + "visible 0.1700",
        prefix() + "visible 0.3300",
        prefix() + "visible 0.5000",
        prefix() + "visible 0.6700",
        prefix() + "visible 0.8300",
        prefix() + "visible 1.0000",
        // Stop; the destructor's "no bar" repeats it and sends nothing.
        prefix() + "hidden 0.0000",
    };
    EXPECT_EQ(listener.updatesUntilMarker(), expected);
}

TEST_F(TaskbarLauncher, LongCountdownSendsEachHundredthOnceAndTheFullBarOnlyAtTheEnd)
{
    LauncherListener listener;
    QWidget window;
    const int preset = 300;
    {
        TWin7TaskProgressBar bar(window.winId(), sorvo::taskbar::createDesktopTaskbarList(&window));
        bar.setMax(preset + 1);
        for (int elapsed = 0; elapsed < preset; ++elapsed) {
            bar.setProgress(elapsed + 1);
            bar.setStyle(tbpsNormal);
            nextPass();
        }
        bar.setProgress(bar.Max());
        nextPass();
    }
    const std::vector<std::string> lines = listener.updatesUntilMarker();
    std::vector<std::string> visible;
    for (const std::string& line : lines) {
        if (line.find(" visible ") != std::string::npos)
            visible.push_back(line.substr(line.rfind(' ') + 1));
    }
    ASSERT_FALSE(visible.empty());
    // 0.00 at the first tick (1/301), then every hundredth up to 0.99, then the end.
    EXPECT_EQ(visible.size(), 101u);
    for (std::size_t i = 0; i + 1 < visible.size(); ++i)
        EXPECT_EQ(visible[i], QString::number(double(i) / 100, 'f', 4).toStdString());
    EXPECT_EQ(visible.back(), "1.0000");
}

TEST_F(TaskbarLauncher, UrgentFlagIsSentOncePerChangeAndWithoutProgress)
{
    LauncherListener listener;
    {
        sorvo::taskbar::LauncherEntry entry(runningSessionBus());
        entry.setUrgent(Urgency::NotUrgent); // not urgent yet: nothing to send
        entry.setUrgent(Urgency::Urgent);
        entry.setUrgent(Urgency::Urgent);
        entry.setUrgent(Urgency::NotUrgent, Delivery::Awaited);
        entry.setUrgent(Urgency::NotUrgent);
    }
    const std::vector<std::string> expected = {prefix() + "urgent", prefix() + "calm"};
    EXPECT_EQ(listener.updatesUntilMarker(), expected);
}

// The taskbar list and the alarm notice send through the program's one entry:
// a look the list has sent is not sent again by the notice's hand, and the
// entry goes when its last holder does.
TEST_F(TaskbarLauncher, TheProgramHasOneLauncherEntryWithOneMemoryOfWhatWasSent)
{
    LauncherListener listener;
    QWidget window;
    std::weak_ptr<sorvo::taskbar::LauncherEntry> held;
    {
        const std::shared_ptr<sorvo::taskbar::LauncherEntry> entry =
            sorvo::taskbar::applicationLauncherEntry();
        held = entry;
        EXPECT_EQ(sorvo::taskbar::applicationLauncherEntry(), entry);
        auto list = sorvo::taskbar::createDesktopTaskbarList(&window);
        list->setProgressValue(50, 100);
        list->setProgressState(tbpsNormal);
        nextPass();
        entry->show({tbpsNormal, 0.5});
        entry->setUrgent(Urgency::Urgent);
    }
    EXPECT_TRUE(held.expired());
    const std::vector<std::string> expected = {prefix() + "visible 0.5000", prefix() + "urgent"};
    EXPECT_EQ(listener.updatesUntilMarker(), expected);
}

TEST_F(TaskbarLauncher, MarqueeKeepsTheLastValueVisible)
{
    LauncherListener listener;
    QWidget window;
    {
        TWin7TaskProgressBar bar(window.winId(), sorvo::taskbar::createDesktopTaskbarList(&window));
        nextPass();
        bar.setVisible(true);
        nextPass();
        bar.setProgress(50);
        nextPass();
        bar.setMarquee(true);
        nextPass();
        bar.setProgress(75);
        nextPass();
    }
    const std::vector<std::string> expected = {
        // Visible shows the bar before any value reached it.
        prefix() + "visible 0.0000",
        prefix() + "visible 0.5000",
        // The marquee and the value held back change nothing; the destructor hides it.
        prefix() + "hidden 0.0000",
    };
    EXPECT_EQ(listener.updatesUntilMarker(), expected);
}

TEST_F(TaskbarLauncher, CallsWithinOnePassSendOnlyTheStateTheySettleTo)
{
    LauncherListener listener;
    QWidget window;
    {
        auto list = sorvo::taskbar::createDesktopTaskbarList(&window);
        const struct
        {
            const char* pass;
            std::vector<std::pair<int, int>> calls; // (style, or -1 for a value; completed)
        } passes[] = {
            {"a bar shown and taken away again", {{tbpsNormal, 0}, {tbpsNone, 0}}},
            {"value then colour", {{-1, 30}, {tbpsPaused, 0}}},
            {"three values", {{-1, 40}, {-1, 50}, {-1, 60}}},
            {"hidden and shown again", {{tbpsNone, 0}, {tbpsError, 0}}},
        };
        for (const auto& pass : passes) {
            for (const auto& [style, completed] : pass.calls) {
                if (style < 0)
                    list->setProgressValue(completed, 100);
                else
                    list->setProgressState(static_cast<TTaskBarProgressStyle>(style));
            }
            nextPass();
        }
    }
    const std::vector<std::string> expected = {
        prefix() + "visible 0.3000", prefix() + "visible 0.6000",
        // The last pass settles where the one before it ended: nothing is sent.
    };
    EXPECT_EQ(listener.updatesUntilMarker(), expected);
}

TEST_F(TaskbarLauncher, WithoutSessionBusNothingIsSentAndTheIconStillShows)
{
    LauncherListener listener;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir emptyRuntimeDir;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", emptyRuntimeDir.path().toUtf8());

    EXPECT_FALSE(runningSessionBus().has_value());
    QWidget window;
    const qint64 plainKey = window.windowIcon().cacheKey();
    {
        TWin7TaskProgressBar bar(window.winId(), sorvo::taskbar::createDesktopTaskbarList(&window));
        bar.setProgress(50);
        bar.setStyle(tbpsNormal);
        nextPass();
        EXPECT_NE(window.windowIcon().cacheKey(), plainKey);
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
    EXPECT_EQ(listener.updatesUntilMarker(), std::vector<std::string>());
}

// A bus that no longer answers (its daemon stopped while the notice is up) does
// not hold up the end of the program: the wait for delivery gives up long
// before the bus library's own call timeout of 25 s.
TEST_F(TaskbarLauncher, WaitingForDeliveryGivesUpOnAHungBus)
{
    constexpr qint64 kBusCallTimeoutMs = 25000;
    const PrivateSessionBus hungBus;
    ASSERT_FALSE(hungBus.address().isEmpty()) << "dbus-daemon did not start";
    const QString name = QStringLiteral("hung-bus");
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(hungBus.address(), name);
        ASSERT_TRUE(bus.isConnected());
        sorvo::taskbar::LauncherEntry entry(bus);
        entry.setUrgent(Urgency::Urgent, Delivery::Awaited);
        hungBus.setHung(true);
        QElapsedTimer waited;
        waited.start();
        entry.setUrgent(Urgency::NotUrgent, Delivery::Awaited);
        hungBus.setHung(false);
        EXPECT_LT(waited.elapsed(), kBusCallTimeoutMs / 5) << "waited for the bus's own timeout";
    }
    QDBusConnection::disconnectFromBus(name);
}

TEST_F(TaskbarLauncher, ObjectPathIsValidForAnyDesktopFileName)
{
    const struct
    {
        const char* desktopFileName;
        const char* path;
        const char* uri;
    } cases[] = {
        {"org.example.SorvoTest", "/org/example/SorvoTest/LauncherEntry",
         "application://org.example.SorvoTest.desktop"},
        {"sorvo-timer.desktop", "/sorvo_timer/LauncherEntry", "application://sorvo-timer.desktop"},
        {"", "/LauncherEntry", "application://.desktop"},
        {"a..b-c", "/a/b_c/LauncherEntry", "application://a..b-c.desktop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktopFileName);
        QGuiApplication::setDesktopFileName(QString::fromUtf8(c.desktopFileName));
        EXPECT_EQ(sorvo::taskbar::launcherObjectPath(), QString::fromUtf8(c.path));
        EXPECT_EQ(sorvo::taskbar::launcherApplicationUri(), QString::fromUtf8(c.uri));
    }
}

} // namespace

#include "LauncherEntryTests.moc"

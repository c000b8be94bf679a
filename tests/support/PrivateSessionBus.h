// A D-Bus session bus of the test's own: a dbus-daemon child process listening
// in a temporary directory, stopped when the object goes. The one way the tests
// start a bus daemon.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address"),
                        QStringLiteral("--address=unix:dir=") + m_socketDir.path()});
        if (!m_daemon.waitForStarted(kStartTimeoutMs))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kStartTimeoutMs)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        setHung(false);
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(kStartTimeoutMs))
            m_daemon.kill();
        m_daemon.waitForFinished(1000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False when dbus-daemon could not be started (not installed, say).
    bool started() const { return m_daemon.state() != QProcess::NotRunning; }
    // Empty when the daemon did not start or told no address.
    QString address() const { return m_address; }
    // Stops the daemon where it is (SIGSTOP), as a hung bus: connections stay
    // open and nothing is answered; or lets it go on (SIGCONT).
    void setHung(bool hung) const
    {
        if (m_daemon.processId() > 0)
            ::kill(pid_t(m_daemon.processId()), hung ? SIGSTOP : SIGCONT);
    }

private:
    // A busy machine may take seconds to start a process.
    static constexpr int kStartTimeoutMs = 10000;

    QTemporaryDir m_socketDir;
    QProcess m_daemon;
    QString m_address;
};

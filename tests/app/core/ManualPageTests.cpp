// The manual page's EXIT STATUS against the program: each signal that the page
// says ends the program gives, in a real run, the status the page lists for it.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>

namespace {

// The numbered items of the page's EXIT STATUS section (".TP", ".B <status>",
// then the text up to the next item or paragraph), by status.
QMap<int, QString> exitStatusItems(const QString& pagePath)
{
    QMap<int, QString> items;
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return items;
    QTextStream in(&file);
    bool inSection = false;
    // The status whose text the lines belong to; none between items.
    constexpr int kNone = -1;
    int status = kNone;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String(".SH"))) {
            inSection = line == QLatin1String(".SH EXIT STATUS");
            status = kNone;
            continue;
        }
        if (!inSection)
            continue;
        if (line == QLatin1String(".TP") || line == QLatin1String(".PP")) {
            status = kNone;
            continue;
        }
        bool isNumber = false;
        const int number = line.mid(3).toInt(&isNumber);
        if (line.startsWith(QLatin1String(".B ")) && isNumber && status == kNone && !items.contains(number)) {
            status = number;
            items.insert(number, QString());
            continue;
        }
        if (status != kNone)
            items[status] += line + QLatin1Char(' ');
    }
    return items;
}

// Whether the process catches the signal: its bit in the SigCgt mask of
// /proc/<pid>/status. The program sets its handlers once its application
// object exists.
bool catchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signalNumber - 1) & 1) != 0;
    }
    return false;
}

// Runs the program on the offscreen platform with a scratch configuration
// folder, sends it the signal once it catches it, and returns its exit
// status; -1 when it did not end normally.
int statusAfterSignal(int signalNumber)
{
    const QTemporaryDir configHome;
    if (!configHome.isValid())
        return -1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SORVO_TIMER_PROGRAM), QStringList());
    if (!program.waitForStarted())
        return -1;
    const qint64 pid = program.processId();
    for (int attempt = 0; attempt < 3000 && !catchesSignal(pid, signalNumber); ++attempt)
        QThread::msleep(10);
    ::kill(static_cast<pid_t>(pid), signalNumber);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

TEST(ManualPage, ExitStatusOfEachSignalIsTheRunsOwn)
{
    const QMap<int, QString> items = exitStatusItems(QStringLiteral(SORVO_MANUAL_PAGE));
    ASSERT_FALSE(items.isEmpty()) << "no EXIT STATUS items in " << SORVO_MANUAL_PAGE;
    struct Row
    {
        const char* name;
        int number;
    };
    const Row rows[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<int> statuses;
        for (auto item = items.cbegin(); item != items.cend(); ++item) {
            if (item.value().contains(QLatin1String(row.name)))
                statuses.append(item.key());
        }
        ASSERT_EQ(statuses.size(), 1) << "the page should name the signal under one status";
        EXPECT_EQ(statusAfterSignal(row.number), statuses.front());
    }
}

} // namespace

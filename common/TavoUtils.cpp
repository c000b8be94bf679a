// Version texts, date-time values, opening documents and command-line
// arguments. The program's own version and build time are in BuildVersion.cpp.
#include "common/TavoUtils.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochDateTime = 25569.0; // 1970-01-01 as a date-time value

bool isSwitch(const QString& argument)
{
    return !argument.isEmpty() &&
           (argument.front() == QLatin1Char('-') || argument.front() == QLatin1Char('/'));
}

// Blank as in "only spaces and control characters" (code points up to 32).
bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

} // namespace

QString GetShortVersion(const QString& versionText)
{
    const qsizetype firstDot = versionText.indexOf(QLatin1Char('.'));
    if (firstDot < 0)
        return versionText;
    const qsizetype secondDot = versionText.indexOf(QLatin1Char('.'), firstDot + 1);
    return secondDot < 0 ? versionText : versionText.left(secondDot);
}

double StampToDateTime(qint64 stamp)
{
    return stamp / kSecondsPerDay + kUnixEpochDateTime;
}

int dateTimeYear(double dateTime)
{
    const qint64 days = static_cast<qint64>(std::floor(dateTime));
    return QDate(1899, 12, 30).addDays(days).year();
}

quint32 ShellOpen(const QString& text)
{
    // The opener needs the platform integration of a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return kShellOpenNoAssociation;
    const QUrl url = QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (!url.isValid() || url.isEmpty())
        return kShellOpenFileNotFound;
    return QDesktopServices::openUrl(url) ? kShellOpenSucceeded : kShellOpenNoAssociation;
}

bool OpenDocument(const QString& text)
{
    if (isBlank(text))
        return false;
    return ShellOpen(text) > 32;
}

QString GetCmdLineArg(int n)
{
    // The program's path as the system knows it: argument 0 is only the name
    // the program was started by (relative, or found on PATH).
    if (n == 0)
        return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return GetCmdLineArg(n, QCoreApplication::arguments());
}

QString GetCmdLineArg(int n, const QStringList& arguments)
{
    const qsizetype count = arguments.size() - 1; // arguments after the program's path
    if (count <= 0 || n <= 0)
        return n == 0 && !arguments.isEmpty() ? arguments.front() : QString();

    qsizetype current = 0;
    for (int step = 0; step < n; ++step) {
        if (current >= count)
            return QString();
        ++current;
        while (current <= count && isSwitch(arguments[current]))
            ++current;
    }
    return current <= count ? arguments[current] : QString();
}

/*
 * Turns the process's argument list into startup choices: whether to start at once, a length for
 * this run, or a text for the terminal. The functions scan the list independently and share no
 * state, so they can be called in any order. A length goes through parseTimeArgument, where 0
 * means that none was given. The two text functions only build strings and leave the output to the
 * caller.
 */
#include "app/core/CommandLine.h"

#include "common/TavoUtils.h"

#include <algorithm>

namespace sorvo::app {

bool hasStartSwitch(const QStringList& arguments)
{
    // mid(1) of an empty list is an empty list, so a missing program path does no harm.
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1Char('/')))
            continue;
        // Only one prefix character is cut off: "--start" leaves "-start", which does not match.
        if (argument.mid(1).compare(QLatin1String("START"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

std::int64_t signedPartOrZero(const QString& part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    // The int widens to 64 bits here, so the caller's multiplication by 60 cannot overflow.
    return ok ? value : 0;
}

} // namespace

std::int32_t parseTimeArgument(const QString& argument, QChar separator)
{
    // The first of the separator and the colon: lengths written with a colon
    // (the desktop entry's actions, scripts) count in every locale.
    const QChar colon = QLatin1Char(':');
    // Only the first match splits: "1:2:3" gives the parts "1" and "2:3", and the second is no
    // number, so the result is 60.
    const auto at = std::find_if(argument.cbegin(), argument.cend(),
                                 [&](QChar c) { return c == separator || c == colon; }) -
                    argument.cbegin();
    // A bare number is not a length: "270" has no separator and gives 0.
    if (at == argument.size())
        return 0;
    // In 64 bits: huge minutes must not wrap back into the valid range.
    const std::int64_t seconds =
        signedPartOrZero(argument.left(at)) * 60 + signedPartOrZero(argument.mid(at + 1));
    // The sum is checked, not the parts: "4:30" gives 270 and "2:90" gives 210, while "60:00"
    // gives 3600 and is rejected.
    if (seconds < kShortestCmdLinePreset || seconds > kLongestCmdLinePreset)
        return 0;
    return static_cast<std::int32_t>(seconds);
}

std::int32_t cmdLinePresetFrom(const QStringList& arguments, QChar separator)
{
    // Just one argument is tried; when it gives 0, no later one is parsed instead.
    return parseTimeArgument(GetCmdLineArg(1, arguments), separator);
}

TerminalRequest terminalRequestFrom(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--help"))
            return TerminalRequest::Help;
        if (argument == QLatin1String("--version"))
            return TerminalRequest::Version;
    }
    return TerminalRequest::None;
}

QString usageText(QChar separator)
{
    // {sep} stands for the separator wherever a length is written.
    QString text =
        QStringLiteral("Usage: sorvo-timer [/start | -start] [MINUTES{sep}SECONDS]\n"
                       "       sorvo-timer --help | --version\n"
                       "\n"
                       "Sorvo Timer counts down the steeping time of your tea.\n"
                       "\n"
                       "  /start, -start     start the countdown as soon as the window is shown\n"
                       "                     (in any case: /START works too)\n"
                       "  MINUTES{sep}SECONDS    the countdown length for this run only, from 0{sep}01\n"
                       "                     to 59{sep}59, written with your locale's time separator\n"
                       "                     ('{sep}'); the stored preset is neither read nor changed\n"
                       "  --help             show this text and exit\n"
                       "  --version          show the name and version and exit\n"
                       "\n"
                       "Other arguments are ignored. Without a length the stored preset is used.\n"
                       "\n"
                       "Example: sorvo-timer /start 4{sep}30 counts down four and a half minutes.\n");
    return text.replace(QLatin1String("{sep}"), QString(separator));
}

QString versionText(const QString& version)
{
    return QStringLiteral("Sorvo Timer %1\n").arg(version);
}

} // namespace sorvo::app

#include "app/core/CommandLine.h"

#include "common/TavoUtils.h"

namespace sorvo::app {

bool hasStartSwitch(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1Char('/')))
            continue;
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
    return ok ? value : 0;
}

} // namespace

std::int32_t parseTimeArgument(const QString& argument, QChar separator)
{
    const qsizetype at = argument.indexOf(separator);
    if (at < 0)
        return 0;
    // In 64 bits: huge minutes must not wrap back into the valid range.
    const std::int64_t seconds =
        signedPartOrZero(argument.left(at)) * 60 + signedPartOrZero(argument.mid(at + 1));
    if (seconds < kShortestCmdLinePreset || seconds > kLongestCmdLinePreset)
        return 0;
    return static_cast<std::int32_t>(seconds);
}

std::int32_t cmdLinePresetFrom(const QStringList& arguments, QChar separator)
{
    return parseTimeArgument(GetCmdLineArg(1, arguments), separator);
}

} // namespace sorvo::app

/*
 * Scans the short time format once from the left: past the hour letters, then to the first visible
 * character, so "H.mm" gives '.' and "HH:mm" gives ':'.
 */
#include "app/core/TimeSeparator.h"

#include <QString>

namespace sorvo::app {

QChar timeSeparator(const QLocale& locale)
{
    const QChar fallback = QLatin1Char(':');
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format[i] != QLatin1Char('h') && format[i] != QLatin1Char('H'))
        ++i;
    while (i < format.size() && (format[i] == QLatin1Char('h') || format[i] == QLatin1Char('H')))
        ++i;
    bool quoted = false;
    for (; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        // Only an unquoted m is the minute field; inside quotes it is literal text and can be
        // returned.
        if (!quoted && c == QLatin1Char('m'))
            break;
        if (c.isSpace())
            continue;
        return c;
    }
    return fallback;
}

} // namespace sorvo::app

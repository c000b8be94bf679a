/*
 * Turns the POSIX locale variables into candidate names for the message language, and a single
 * name into its bare language code. Callers walk the list in order and pass each name through
 * localeLanguage, since entries keep their territory and codeset.
 */
#include "common/SystemLanguage.h"

#include <QtGlobal>

QString systemLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

QStringList messageLocaleNames()
{
    const QString locale = systemLocaleName();
    if (locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return {locale};
    // The locale goes last, as the fallback: LANGUAGE "de::fr" with LANG "cs_CZ.UTF-8" gives de,
    // fr, cs_CZ.UTF-8.
    QStringList names = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    names.append(locale);
    return names;
}

QString localeLanguage(QStringView localeName)
{
    qsizetype end = 0;
    while (end < localeName.size() && localeName[end] != QLatin1Char('.') &&
           localeName[end] != QLatin1Char('@'))
        ++end;
    const QStringView name = localeName.left(end);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QStringLiteral("en");
    // Without a separator the whole name is the language: "de" stays "de".
    qsizetype languageEnd = 0;
    while (languageEnd < name.size() && name[languageEnd] != QLatin1Char('_') &&
           name[languageEnd] != QLatin1Char('-'))
        ++languageEnd;
    return name.left(languageEnd).toString().toLower();
}

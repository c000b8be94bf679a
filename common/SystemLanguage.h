// The language of the messages that the user's locale asks for, as the POSIX
// locale variables name it. The program picks its own language from it once
// at start-up.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The locale that decides the messages' language: LC_ALL, then LC_MESSAGES,
// then LANG, the first that is set and not empty; "C" when none is.
QString systemLocaleName();

// The locale names to take the messages' language from, in the order GNU's
// gettext tries them: the entries of LANGUAGE (a colon-separated list, empty
// entries skipped), then systemLocaleName(). LANGUAGE counts only where that
// locale is not C or POSIX, whose messages must not depend on it.
QStringList messageLocaleNames();

// The lower-case language code of a locale name in the form
// language[_territory][.codeset][@modifier] ("-" is taken for "_"):
// "DE_at.UTF-8@euro" -> "de". "C", "POSIX" and an empty name give "en".
QString localeLanguage(QStringView localeName);

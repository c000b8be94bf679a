// The Windows language identifier (16 bits: primary language in the low 10
// bits, sublanguage above) that a POSIX locale name stands for. The program
// picks its language from this number exactly as it would on Windows.
#pragma once

#include <QString>
#include <QStringView>

inline constexpr quint16 kLangIdEnglishUS = 0x0409;
// What Windows reports for a locale it has no identifier of its own for.
inline constexpr quint16 kLangIdCustomDefault = 0x0C00;

// "de_AT.UTF-8@euro" -> 0x0C07. "C", "POSIX" and empty give English (US);
// a language that the table does not know gives LangIdCustomDefault.
quint16 languageIdFromLocaleName(QStringView localeName);

// The locale that decides the messages' language: LC_ALL, then LC_MESSAGES,
// then LANG, the first that is set and not empty; "C" when none is.
QString systemLocaleName();

// The system's default language identifier, from systemLocaleName().
quint16 GetSystemDefaultLangID();

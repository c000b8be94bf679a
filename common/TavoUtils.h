// Small stateless wrappers of system services: the version and build time of
// the running program, opening links and documents with the desktop's opener,
// and picking non-switch arguments from the command line. None reports an
// error; each degrades to an empty or zero result.
#pragma once

#include <QString>
#include <QStringList>

// The running program's four-part version, "1.2.34.56", as the build set it.
QString GetFileVersionText();

// The text before the second ".": "1.2.34.56" -> "1.2"; "10" -> "10".
QString GetShortVersion(const QString& versionText);

// Date-time value (days since 1899-12-30, UTC) at which the running program
// was built: SOURCE_DATE_EPOCH of a reproducible build, else the time its
// build tree was configured.
double GetLinkTime();

// Seconds since 1970-01-01 00:00 UTC as a date-time value: 0 -> 25569.0.
double StampToDateTime(qint64 stamp);

// The calendar year of a date-time value.
int dateTimeYear(double dateTime);

// Opens a web address, a "mailto:" address or a file with the desktop's
// opener. False for an empty or blank text (nothing is opened) and when the
// opener refuses.
bool OpenDocument(const QString& text);

// Hands the text to the desktop's opener, never to a shell. Results above 32
// mean success, as the Windows shell's do.
quint32 ShellOpen(const QString& text);
inline constexpr quint32 kShellOpenSucceeded = 42;
inline constexpr quint32 kShellOpenFileNotFound = 2;   // not a usable address
inline constexpr quint32 kShellOpenNoAssociation = 31; // nothing accepted it

// The N-th argument that is not a switch (a switch starts with "-" or "/");
// N = 0 gives the program's path, a negative N or too few arguments an empty
// string. The first form reads the application's arguments and gives the
// absolute path of the program file for N = 0 (not the name as typed); the
// second reads the given list, whose argument 0 stands for the program.
QString GetCmdLineArg(int n);
QString GetCmdLineArg(int n, const QStringList& arguments);

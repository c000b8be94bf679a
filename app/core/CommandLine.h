// The command line: the switch START (after '-' or '/', any case, anywhere) that
// presses Start once the window is shown, and a time argument minutes<sep>seconds
// that sets the countdown length for one run; beside them --help and --version,
// which answer on the terminal instead of starting the timer.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace sorvo::app {

// Shortest and longest countdown that the time argument may give, in seconds.
inline constexpr std::int32_t kShortestCmdLinePreset = 1;
inline constexpr std::int32_t kLongestCmdLinePreset = 3599;

// Argument lists here are the process's: argument 0 is the program's path.

// Whether any argument after the program's path is -START or /START, case ignored.
bool hasStartSwitch(const QStringList& arguments);

// The seconds that a time argument stands for, or 0 for none. The text before the
// first separator is minutes, the rest seconds; each is a signed decimal integer,
// and an empty or invalid part counts as 0. Results outside 1..3599 give 0.
// A colon separates too where the locale's separator is another character
// ('.' in fi_FI, 'h' in fr_CA), so that a length written 2:00 counts everywhere.
std::int32_t parseTimeArgument(const QString& argument, QChar separator);

// CmdLinePreset: the first non-switch argument parsed as a time argument; 0 when
// there is none or it gives no valid length.
std::int32_t cmdLinePresetFrom(const QStringList& arguments, QChar separator);

// What a terminal user asked for instead of the timer: the usage text or the
// name and version. Only the exact spellings --help and --version count (any
// other switch is ignored, so that a mistyped one never stops a countdown);
// the first of them decides.
enum class TerminalRequest
{
    None,
    Help,
    Version
};
TerminalRequest terminalRequestFrom(const QStringList& arguments);

// The usage text: the switches, the time argument written with the separator
// given (the locale's) and an example; it ends with a line break.
QString usageText(QChar separator);

// "Sorvo Timer <version>" and a line break.
QString versionText(const QString& version);

} // namespace sorvo::app

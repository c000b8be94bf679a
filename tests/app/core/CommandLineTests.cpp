// The command line: the Start switch, the time argument with the locale's
// separator, and which argument counts as the time argument.
#include "app/core/CommandLine.h"
#include "app/core/TimeSeparator.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace sorvo::app;

namespace {

// The parsers leave out element 0 as the program's path, so it is put in front here and the rows
// list only what follows it. Without it the first argument of each row would go unread.
QStringList argumentList(std::initializer_list<const char*> items)
{
    QStringList arguments{QStringLiteral("/usr/bin/sorvo-timer")};
    for (const char* item : items)
        arguments << QString::fromUtf8(item);
    return arguments;
}

// The switch is one dash or slash and then the whole word, so a second dash, a blank, a missing
// letter or an extra one makes it something else.
TEST(CommandLine, StartSwitchAfterDashOrSlashInAnyCaseAnywhere)
{
    struct Row
    {
        // The list does not own its strings' array. The array lives as long as rows because rows
        // is initialised from the braces directly; a Row filled by later assignment would be left
        // with a dangling list.
        std::initializer_list<const char*> arguments;
        bool start;
    };
    const Row rows[] = {
        {{}, false},          {{"/start"}, true},         {{"-Start"}, true},
        {{"/START"}, true},   {{"2:30", "-start"}, true}, {{"x", "y", "/sTaRt"}, true},
        {{"start"}, false},   {{"/star"}, false},         {{"/starts"}, false},
        {{"--start"}, false}, {{"/ start"}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hasStartSwitch(argumentList(row.arguments)), row.start)
            << argumentList(row.arguments).join(QLatin1Char(' ')).toStdString();
}

TEST(CommandLine, ProgramPathIsNeverTheSwitch)
{
    EXPECT_FALSE(hasStartSwitch(QStringList{QStringLiteral("/START")}));
}

// The result is minutes × 60 + seconds, and 0 stands for no usable time. Parts may be signed or
// empty: "5:-30" is 300 - 30 = 270 and "2:" is 120. In "1:2:3" the seconds part "2:3" is no number
// and counts as 0, which leaves 60. A leading dash makes "-1:30" a switch, so the search goes on
// to "0:20", whereas "abc" is taken as the time argument and ends the search with 0.
TEST(CommandLine, TimeArgumentIsFirstNonSwitchArgumentInOneToThreeThousandFiveHundredNinetyNine)
{
    struct Row
    {
        std::initializer_list<const char*> arguments;
        char separator;
        std::int32_t preset;
    };
    const Row rows[] = {
        {{}, ':', 0},
        {{"4:30"}, ':', 270},
        {{"0:45"}, ':', 45},
        {{"1:5"}, ':', 65},
        {{"2:"}, ':', 120},
        {{":30"}, ':', 30},
        {{"5:-30"}, ':', 270},
        {{"+1:+2"}, ':', 62},
        {{"1:2:3"}, ':', 60},
        {{"0:1"}, ':', 1},
        {{"59:59"}, ':', 3599},
        {{"0:0"}, ':', 0},
        {{"60:00"}, ':', 0},
        {{"0:-1"}, ':', 0},
        {{"90"}, ':', 0},
        {{"a:b"}, ':', 0},
        {{"99999999999:00"}, ':', 0},
        // 71582789 minutes wrap to 44 s in 32 bits; the sum is taken in 64.
        {{"71582789:44"}, ':', 0},
        {{"-1:30"}, ':', 0},
        {{"-1:30", "0:20"}, ':', 20},
        {{"/start", "2:30"}, ':', 150},
        {{"abc", "4:30"}, ':', 0},
        {{"4.30"}, '.', 270},
        // A colon separates in every locale; the locale's own separator only there.
        {{"4:30"}, '.', 270},
        {{"4h30"}, 'h', 270},
        {{"4:30"}, 'h', 270},
        {{"4.30"}, ':', 0},
        // The first of the two separates; what follows is the seconds part.
        {{"1:2.3"}, '.', 60},
        {{"1.2:3"}, '.', 60},
        {{"1.30", "2:00"}, '.', 90},
    };
    for (const Row& row : rows) {
        const QStringList arguments = argumentList(row.arguments);
        EXPECT_EQ(cmdLinePresetFrom(arguments, QLatin1Char(row.separator)), row.preset)
            << arguments.join(QLatin1Char(' ')).toStdString() << " with '" << row.separator << "'";
    }
}

// Locales given by name use the data built into Qt, so the desktop settings of the machine running
// the test do not matter.
TEST(TimeSeparator, ComesFromTheLocaleShortTimeFormat)
{
    struct Row
    {
        const char* locale;
        char separator;
    };
    const Row rows[] = {{"en_US", ':'}, {"de_DE", ':'}, {"fi_FI", '.'}, {"C", ':'}};
    for (const Row& row : rows)
        EXPECT_EQ(timeSeparator(QLocale(QString::fromLatin1(row.locale))), QLatin1Char(row.separator))
            << row.locale;
}

} // namespace

namespace {

// The arguments are taken in order and the first match decides, so with both present their order
// gives the answer. Unlike the start switch, the spelling is matched with its case.
TEST(CommandLine, TerminalRequestIsTheFirstExactHelpOrVersion)
{
    struct Row
    {
        std::initializer_list<const char*> arguments;
        TerminalRequest request;
    };
    const Row rows[] = {
        {{}, TerminalRequest::None},
        {{"/start", "4:30"}, TerminalRequest::None},
        {{"--help"}, TerminalRequest::Help},
        {{"--version"}, TerminalRequest::Version},
        {{"/start", "--help"}, TerminalRequest::Help},
        {{"--version", "--help"}, TerminalRequest::Version},
        {{"--help", "--version"}, TerminalRequest::Help},
        // Other spellings stay switches that are ignored, as any other switch.
        {{"-help"}, TerminalRequest::None},
        {{"/help"}, TerminalRequest::None},
        {{"--HELP"}, TerminalRequest::None},
        {{"-h"}, TerminalRequest::None},
        {{"--versions"}, TerminalRequest::None},
        {{"help"}, TerminalRequest::None},
    };
    for (const Row& row : rows)
        EXPECT_EQ(terminalRequestFrom(argumentList(row.arguments)), row.request)
            << argumentList(row.arguments).join(QLatin1Char(' ')).toStdString();
    // The program's path is no request.
    EXPECT_EQ(terminalRequestFrom(QStringList{QStringLiteral("--help")}), TerminalRequest::None);
}

TEST(CommandLine, HelpAndVersionAreNeitherTheStartSwitchNorTheTimeArgument)
{
    // Both begin with a dash and are passed over as switches, so "3:00" is still the first
    // candidate for the time: 3 × 60 = 180.
    const QStringList arguments = argumentList({"--help", "--version", "3:00"});
    EXPECT_FALSE(hasStartSwitch(arguments));
    EXPECT_EQ(cmdLinePresetFrom(arguments, QLatin1Char(':')), 180);
}

// The usage names both switches and writes every length with the separator it
// is given, and its example is a command line that the parser itself accepts.
TEST(CommandLine, UsageWritesLengthsWithTheLocaleSeparatorAndItsExampleParses)
{
    for (const char separator : {':', '.'}) {
        SCOPED_TRACE(separator);
        const QString usage = usageText(QLatin1Char(separator));
        // The separator not in use in this round, to prove that the text follows its argument and
        // holds no fixed colon or dot.
        const QString other = QString(QLatin1Char(separator == ':' ? '.' : ':'));
        for (const char* expected : {"/start", "-start", "--help", "--version"})
            EXPECT_TRUE(usage.contains(QLatin1String(expected))) << expected;
        EXPECT_TRUE(usage.contains(QStringLiteral("MINUTES%1SECONDS").arg(QLatin1Char(separator))));
        EXPECT_FALSE(usage.contains(QStringLiteral("MINUTES%1SECONDS").arg(other)));
        EXPECT_FALSE(usage.contains(QLatin1Char('{'))) << "a placeholder was left in the text";
        EXPECT_TRUE(usage.endsWith(QLatin1Char('\n')));

        // value(0) gives an empty string when no line matches, which the assertion below turns
        // into a plain failure.
        const QString exampleLine =
            usage.split(QLatin1Char('\n')).filter(QStringLiteral("Example:")).value(0);
        ASSERT_FALSE(exampleLine.isEmpty());
        // "Example: sorvo-timer /start 4:30 counts down ...": the command is its first three words.
        const QStringList example = exampleLine.split(QLatin1Char(' ')).mid(1, 3);
        // With "Example:" dropped, the program's name stands at index 0, the place the parsers
        // leave out, so the list can go to them as it is.
        ASSERT_EQ(example.value(0), QStringLiteral("sorvo-timer"));
        EXPECT_TRUE(hasStartSwitch(example));
        // The example's length is fixed here as 4 minutes 30, 4 × 60 + 30 = 270; another length in
        // the usage text needs another number here.
        EXPECT_EQ(cmdLinePresetFrom(example, QLatin1Char(separator)), 270);
    }
}

TEST(CommandLine, VersionTextIsTheNameAndTheVersion)
{
    EXPECT_EQ(versionText(QStringLiteral("1.2.3.4")), QStringLiteral("Sorvo Timer 1.2.3.4\n"));
}

} // namespace

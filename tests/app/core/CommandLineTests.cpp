// The command line: the Start switch, the time argument with the locale's
// separator, and which argument counts as the time argument.
#include "app/core/CommandLine.h"
#include "app/core/TimeSeparator.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace sorvo::app;

namespace {

QStringList argumentList(std::initializer_list<const char*> items)
{
    QStringList arguments{QStringLiteral("/usr/bin/sorvo-timer")};
    for (const char* item : items)
        arguments << QString::fromUtf8(item);
    return arguments;
}

TEST(CommandLine, StartSwitchAfterDashOrSlashInAnyCaseAnywhere)
{
    struct Row
    {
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
            << argumentList(row.arguments).join(' ').toStdString();
}

TEST(CommandLine, ProgramPathIsNeverTheSwitch)
{
    EXPECT_FALSE(hasStartSwitch(QStringList{QStringLiteral("/START")}));
}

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
        {{"4:30"}, '.', 0},
    };
    for (const Row& row : rows) {
        const QStringList arguments = argumentList(row.arguments);
        EXPECT_EQ(cmdLinePresetFrom(arguments, QLatin1Char(row.separator)), row.preset)
            << arguments.join(' ').toStdString() << " with '" << row.separator << "'";
    }
}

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

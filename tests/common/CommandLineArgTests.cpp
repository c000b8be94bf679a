// Non-switch arguments by number.
#include "common/TavoUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("/opt/sorvo/sorvo-timer");

// Puts kProgram at index 0, as in QCoreApplication::arguments(), so the arguments under test start
// at index 1.
QStringList argumentList(const std::vector<const char*>& rest)
{
    QStringList arguments{kProgram};
    for (const char* argument : rest)
        arguments.append(QString::fromUtf8(argument));
    return arguments;
}

TEST(GetCmdLineArg, SkipsSwitchesAndCountsTheOthers)
{
    // "-a" and "/b" take no number, so "x" is 1 and "y" is 2; 3 runs past the end and gives an
    // empty string, as does a negative number.
    const QStringList arguments = argumentList({"-a", "/b", "x", "y"});
    EXPECT_EQ(GetCmdLineArg(1, arguments), QStringLiteral("x"));
    EXPECT_EQ(GetCmdLineArg(2, arguments), QStringLiteral("y"));
    EXPECT_EQ(GetCmdLineArg(3, arguments), QString());
    EXPECT_EQ(GetCmdLineArg(0, arguments), kProgram);
    EXPECT_EQ(GetCmdLineArg(-1, arguments), QString());
}

TEST(GetCmdLineArg, EdgeCases)
{
    const struct
    {
        std::vector<const char*> rest;
        int n;
        // QString() compares equal to an empty string, so the row {"", "x"} with N = 1 could not
        // tell an empty argument from a missing one; the same list with N = 2 giving "x" proves
        // that the empty one was counted.
        QString expected;
    } rows[] = {
        {{}, 0, kProgram}, // no arguments: the path for 0
        {{}, 1, QString()},
        {{"-start"}, 1, QString()}, // only switches
        {{"x", "-start"}, 2, QString()},
        {{"/START", "3:00"}, 1, QStringLiteral("3:00")},
        {{"3:00", "/start", "-x", "y"}, 2, QStringLiteral("y")},
        {{"", "x"}, 1, QString()}, // an empty argument is not a switch
        {{"", "x"}, 2, QStringLiteral("x")},
        {{"-", "/", "z"}, 1, QStringLiteral("z")}, // a lone "-" or "/" is a switch
    };
    for (const auto& row : rows) {
        const QStringList arguments = argumentList(row.rest);
        EXPECT_EQ(GetCmdLineArg(row.n, arguments), row.expected)
            << arguments.join(QLatin1Char(' ')).toStdString() << " N=" << row.n;
    }
    // Without an element 0 there is no path to give, even for N = 0.
    EXPECT_EQ(GetCmdLineArg(0, QStringList()), QString());
}

// Argument 0 of a process is the name it was started by; N = 0 gives the
// program file's absolute path whatever that name was.
TEST(GetCmdLineArg, ZeroGivesTheProgramsPathNotTheNameItWasStartedBy)
{
    const QFileInfo probe(QStringLiteral(SORVO_CMDLINE_ARG_PROBE));
    const QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // The link's target is absolute because a relative one would be looked up from the temporary
    // directory.
    ASSERT_TRUE(QFile::link(probe.absoluteFilePath(), elsewhere.filePath(QStringLiteral("tea-timer"))));
    const struct
    {
        QString directory;
        QString typed;
    } rows[] = {
        {probe.absolutePath(), QStringLiteral("./") + probe.fileName()},
        {elsewhere.path(), QStringLiteral("./tea-timer")},
    };
    for (const auto& row : rows) {
        QProcess process;
        process.setWorkingDirectory(row.directory);
        process.start(row.typed, {QStringLiteral("-start"), QStringLiteral("4:30")});
        // False also when the program could not be started, not only after 30 seconds.
        ASSERT_TRUE(process.waitForFinished(30000)) << row.typed.toStdString();
        // The canonical path resolves links, so the run as "./tea-timer" must still print the
        // probe's own file.
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardOutput()), probe.canonicalFilePath())
            << row.typed.toStdString();
    }
}

TEST(GetCmdLineArg, ReadsTheApplicationsArguments)
{
    EXPECT_EQ(GetCmdLineArg(0), QCoreApplication::applicationFilePath());
    // Compared with the list form, not a fixed text, since the test program's arguments vary from
    // run to run.
    EXPECT_EQ(GetCmdLineArg(1), GetCmdLineArg(1, QCoreApplication::arguments()));
}

} // namespace

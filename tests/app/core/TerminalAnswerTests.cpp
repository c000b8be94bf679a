// The program answers --help and --version on standard output before it
// creates its application object: with no display at all it exits with
// status 0, writes the text and touches no stored preset.
#include "app/core/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sorvo::app;

namespace {

struct Answer
{
    int status = -1;
    QString output;
    QString errors;
};

// Runs the program with the arguments and locale given, in an environment
// with no X or Wayland display and no platform chosen: creating the
// application object would abort there. Standard output goes to
// outputFile when one is given.
Answer runWithoutDisplay(const QStringList& arguments, const QString& locale, const QString& configHome,
                         const QString& outputFile = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_TIME", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QProcess program;
    program.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        program.setStandardOutputFile(outputFile);
    program.start(QStringLiteral(SORVO_TIMER_PROGRAM), arguments);
    Answer answer;
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return answer;
    }
    answer.status = program.exitCode();
    answer.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    answer.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return answer;
}

TEST(TerminalAnswer, HelpAndVersionNeedNoDisplayAndExitWithZero)
{
    struct Row
    {
        QStringList arguments;
        const char* locale;
        QString expected;
    };
    const Row rows[] = {
        {{QStringLiteral("--help")}, "C.UTF-8", usageText(QLatin1Char(':'))},
        // Finnish writes times with a full stop, and so does the usage there.
        {{QStringLiteral("--help")}, "fi_FI.UTF-8", usageText(QLatin1Char('.'))},
        {{QStringLiteral("/start"), QStringLiteral("2:30"), QStringLiteral("--help")},
         "C.UTF-8",
         usageText(QLatin1Char(':'))},
        {{QStringLiteral("--version")}, "C.UTF-8", versionText(QStringLiteral(SORVO_EXPECTED_VERSION))},
        {{QStringLiteral("--version"), QStringLiteral("--help")},
         "C.UTF-8",
         versionText(QStringLiteral(SORVO_EXPECTED_VERSION))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString() + " in " + row.locale);
        const QTemporaryDir configHome;
        ASSERT_TRUE(configHome.isValid());
        const Answer answer =
            runWithoutDisplay(row.arguments, QString::fromLatin1(row.locale), configHome.path());
        EXPECT_EQ(answer.status, 0) << answer.errors.toStdString();
        EXPECT_EQ(answer.output, row.expected);
        EXPECT_TRUE(answer.errors.isEmpty()) << answer.errors.toStdString();
        // No window was made, so no preset was saved at its end.
        EXPECT_TRUE(QDir(configHome.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// A full disk (/dev/full, which takes no byte) refuses the answer: the
// program says so on standard error and ends with status 1.
TEST(TerminalAnswer, AnAnswerThatCannotBeWrittenIsSaidWithStatusOne)
{
    for (const char* request : {"--help", "--version"}) {
        SCOPED_TRACE(request);
        const QTemporaryDir configHome;
        ASSERT_TRUE(configHome.isValid());
        const Answer answer = runWithoutDisplay({QString::fromLatin1(request)}, QStringLiteral("C.UTF-8"),
                                                configHome.path(), QStringLiteral("/dev/full"));
        EXPECT_EQ(answer.status, 1);
        EXPECT_EQ(answer.errors.toStdString(),
                  "sorvo-timer: cannot write to standard output: No space left on device\n");
    }
}

// Without either request the same environment reaches the application object,
// which cannot start without a display: the check above does tell the two apart.
TEST(TerminalAnswer, WithoutARequestTheProgramNeedsADisplay)
{
    const QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    const Answer answer =
        runWithoutDisplay({QStringLiteral("-help")}, QStringLiteral("C.UTF-8"), configHome.path());
    EXPECT_NE(answer.status, 0);
    EXPECT_TRUE(answer.output.isEmpty());
}

} // namespace

// The desktop entry's actions, as the launcher and the dock offer them: each
// action's command line, read by the program's own parser in any locale, starts a
// countdown of the length its name promises, and every action is named in the
// eight languages.
#include "app/core/CommandLine.h"
#include "app/core/TimeSeparator.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace sorvo::app;

namespace {

// The groups of a desktop entry, each a map of its keys (with their [locale]) to values.
using Groups = QHash<QString, QHash<QString, QString>>;

Groups readDesktopEntry(const QString& path)
{
    Groups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            groups[group].insert(line.left(equals), line.mid(equals + 1));
    }
    return groups;
}

const QString kEntry = QStringLiteral("Desktop Entry");

class DesktopActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_groups = readDesktopEntry(QStringLiteral(SORVO_DESKTOP_ENTRY));
        ASSERT_TRUE(m_groups.contains(kEntry)) << SORVO_DESKTOP_ENTRY;
    }

    QStringList actions() const
    {
        return m_groups.value(kEntry)
            .value(QStringLiteral("Actions"))
            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

    QHash<QString, QString> action(const QString& name) const
    {
        return m_groups.value(QStringLiteral("Desktop Action ") + name);
    }

    Groups m_groups;
};

// Exec holds no quotes or field codes here, so blanks alone separate its arguments.
QStringList execArguments(const QString& exec)
{
    return exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each action's command line, read by the program's parser with the time
// separator of each locale: the main locales of the eight languages, and locales
// whose separator is not a colon, where a length written with a colon must count
// all the same.
TEST_F(DesktopActions, TeaActionsStartTheirLengthThroughTheProgramsParserInEveryLocale)
{
    struct Row
    {
        const char* action;
        std::int32_t seconds;
    };
    // The stored preset's start keeps its own row: no length, the stored one.
    const Row rows[] = {{"start", 0}, {"green", 2 * 60}, {"black", 4 * 60}, {"herbal", 6 * 60}};
    struct Locale
    {
        const char* name;
        char16_t separator;
    };
    const Locale locales[] = {
        {"C", u':'},
        {"en_US", u':'},
        {"en_GB", u':'},
        {"cs_CZ", u':'},
        {"de_DE", u':'},
        {"es_ES", u':'},
        {"pt_PT", u':'},
        {"pt_BR", u':'},
        {"fr_FR", u':'},
        {"it_IT", u':'},
        {"ru_RU", u':'},
        {"fi_FI", u'.'},
        {"da_DK", u'.'},
        {"fr_CA", u'h'},
        // Dzongkha writes the Tibetan letter sa between hours and minutes.
        {"dz_BT", u'\u0F66'},
    };
    const QString program = m_groups.value(kEntry).value(QStringLiteral("Exec"));
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        const QChar separator = timeSeparator(QLocale(QString::fromLatin1(locale.name)));
        EXPECT_EQ(separator, QChar(locale.separator));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.action);
            const QString name = QString::fromLatin1(row.action);
            EXPECT_TRUE(actions().contains(name));
            const QString exec = action(name).value(QStringLiteral("Exec"));
            EXPECT_FALSE(exec.contains(QLatin1Char('"')) || exec.contains(QLatin1Char('%')))
                << exec.toStdString();
            const QStringList arguments = execArguments(exec);
            ASSERT_FALSE(arguments.isEmpty());
            EXPECT_EQ(arguments.front(), program);
            EXPECT_TRUE(hasStartSwitch(arguments)) << exec.toStdString();
            EXPECT_EQ(cmdLinePresetFrom(arguments, separator), row.seconds) << exec.toStdString();
        }
    }
    EXPECT_EQ(actions().size(), std::size(rows)) << "an action without a row here";
}

TEST_F(DesktopActions, EveryActionIsNamedInTheEightLanguages)
{
    // English is the key without a language.
    const QStringList keys = {QStringLiteral("Name"),     QStringLiteral("Name[cs]"),
                              QStringLiteral("Name[de]"), QStringLiteral("Name[es]"),
                              QStringLiteral("Name[fr]"), QStringLiteral("Name[it]"),
                              QStringLiteral("Name[pt]"), QStringLiteral("Name[ru]")};
    ASSERT_FALSE(actions().isEmpty());
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        QSet<QString> names;
        for (const QString& name : actions()) {
            const QString translated = action(name).value(key);
            EXPECT_FALSE(translated.isEmpty()) << name.toStdString();
            names.insert(translated);
        }
        // Within one language no two actions share a name.
        EXPECT_EQ(names.size(), actions().size());
    }
}

} // namespace

// Version and link time read from a file's bytes: crafted Windows program
// headers, crafted marks, files without any, and real programs of this build.
#include "common/TavoUtils.h"
#include "tests/common/CraftedFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class FileMarks : public ::testing::Test
{
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("file%1").arg(m_count++));
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(FileMarks, LinkTimeOfWindowsProgramHeaders)
{
    const double oneSecond = 1 / 86400.0;
    const struct
    {
        const char* name;
        QByteArray bytes;
        double linkTime;
    } rows[] = {
        {"stamp 0", peImage(0x80, 0), 25569.0},
        {"stamp 43200", peImage(0x80, 43200), 25569.5},
        {"stamp 86400, header right after 0x3C", peImage(0x40, 86400), 25570.0},
        {"stamp read as signed", peImage(0x80, 0xFFFFFFFF), 25569.0 - oneSecond},
        {"stamp cut off", peImage(0x80, 86400).left(0x80 + 10), 0},
        {"signature cut off", peImage(0x80, 86400).left(0x82), 0},
        {"no PE signature", peImage(0x80, 86400).replace(0x81, 1, "X"), 0},
        {"new header past the end", peImage(0x80, 86400).left(0x40) + QByteArray(4, '\0'), 0},
        {"huge new-header position",
         [] {
             QByteArray image = peImage(0x40, 86400);
             qToLittleEndian<quint32>(0xFFFFFFF0, image.data() + 0x3C);
             return image;
         }(),
         0},
        {"new-header position cut off", peImage(0x80, 86400).left(0x3E), 0},
        {"MZ only", QByteArray("MZ"), 0},
        {"one byte", QByteArray("M"), 0},
        {"empty", QByteArray(), 0},
        {"text", QByteArray("Steep green tea for three minutes.\nThen enjoy it.\n"), 0},
        // Without "MZ" the reading goes on at position 2.
        {"PE at position 2", QByteArray("xx") + peImage(0x40, 86400).mid(0x40), 25570.0},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(GetLinkTime(write(row.bytes)), row.linkTime) << row.name;
}

TEST_F(FileMarks, NoMarksInWhatIsNotARegularFile)
{
    // A pipe without a writer would block a reader forever.
    const QString pipe = m_dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {m_dir.filePath(QStringLiteral("missing")), m_dir.path(), QString(), pipe}) {
        EXPECT_EQ(GetLinkTime(path), 0) << path.toStdString();
        EXPECT_EQ(GetFileVersionText(path), QString()) << path.toStdString();
    }
}

TEST_F(FileMarks, LinkTimeFromTheBuildTimeMark)
{
    auto stamped = [](qint64 seconds) {
        QByteArray bytes = QByteArray("\x7f"
                                      "ELF",
                                      4) +
                           junk(300) + buildTimeMarker();
        QByteArray number(8, '\0');
        qToLittleEndian<qint64>(seconds, number.data());
        return bytes + number + junk(50);
    };
    EXPECT_DOUBLE_EQ(GetLinkTime(write(stamped(1767225600))), 25569.0 + 1767225600 / 86400.0);
    // Beyond the 32-bit stamps of Windows headers.
    EXPECT_DOUBLE_EQ(GetLinkTime(write(stamped(4102444800))), 25569.0 + 4102444800 / 86400.0);
    // The marker without its full number after it.
    EXPECT_EQ(GetLinkTime(write(QByteArray("\x7f"
                                           "ELF",
                                           4) +
                                buildTimeMarker() + QByteArray(7, '\1'))),
              0);
    // A Windows header decides for Windows programs, whatever else they hold.
    EXPECT_DOUBLE_EQ(GetLinkTime(write(peImage(0x80, 43200) + stamped(1767225600))), 25569.5);
}

TEST_F(FileMarks, VersionTextFromFixedFileInformation)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* version;
    } rows[] = {
        {"in the middle", junk(1000) + fixedFileInfo(0x00010002, 0x00220038) + junk(100), "1.2.34.56"},
        {"at the start", fixedFileInfo(0x00010002, 0x00220038), "1.2.34.56"},
        {"largest words", junk(3) + fixedFileInfo(0xFFFFFFFF, 0xFFFFFFFF), "65535.65535.65535.65535"},
        {"zeros", fixedFileInfo(0, 0), "0.0.0.0"},
        {"other structure version", junk(64) + fixedFileInfo(0x00010002, 0x00220038, 0x00020000), ""},
        {"cut off", junk(64) + fixedFileInfo(0x00010002, 0x00220038).left(40), ""},
        {"text", QByteArray("1.2.34.56\n"), ""},
        {"empty", QByteArray(), ""},
        {"Windows headers only", peImage(0x80, 0), ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GetFileVersionText(write(row.bytes)), QString::fromLatin1(row.version)) << row.name;
}

// The newest modification time among files, in whole seconds since 1970.
qint64 newestWritten(const QStringList& files)
{
    qint64 newest = 0;
    for (const QString& file : files)
        newest = std::max(newest, QFileInfo(file).lastModified().toSecsSinceEpoch());
    return newest;
}

// Programs built with sorvo_embed_version tell the project's version, also
// from a copy elsewhere, and the time they were linked. The link renews the
// mark, so it lies after the program's objects were compiled (which all
// comes after configuring the tree) and shortly before the linker wrote the
// file. A reproducible build carries its SOURCE_DATE_EPOCH instead.
TEST_F(FileMarks, ProgramsOfThisBuildCarryVersionAndLinkTime)
{
    // A link of a test program takes seconds.
    constexpr qint64 kLongestLinkSeconds = 60;
    const QString probe = QStringLiteral(SORVO_VERSION_PROBE);
    const QString copy = m_dir.filePath(QStringLiteral("copied-probe"));
    ASSERT_TRUE(QFile::copy(probe, copy));
    const QStringList probeObjects = QStringLiteral(SORVO_VERSION_PROBE_OBJECTS).split(QLatin1Char('|'));
    const QStringList testObjects = QStringLiteral(SORVO_TEST_OBJECTS).split(QLatin1Char('|'));
    const struct
    {
        QString program;
        QString linked;      // the file the linker wrote
        QStringList objects; // what it was linked from
    } rows[] = {
        {probe, probe, probeObjects},
        {copy, probe, probeObjects},
        {QCoreApplication::applicationFilePath(), QCoreApplication::applicationFilePath(), testObjects},
    };
    const QByteArray configuredEpoch(SORVO_CONFIGURED_SOURCE_DATE_EPOCH);
    for (const auto& row : rows) {
        const std::string name = row.program.toStdString();
        EXPECT_EQ(GetFileVersionText(row.program), QStringLiteral(SORVO_EXPECTED_VERSION)) << name;
        const double linkTime = GetLinkTime(row.program);
        const qint64 linkSeconds = std::llround((linkTime - 25569.0) * 86400.0);
        if (!configuredEpoch.isEmpty()) {
            EXPECT_EQ(linkSeconds, configuredEpoch.toLongLong()) << name;
            continue;
        }
        const qint64 newest = newestWritten(row.objects);
        ASSERT_GT(newest, 0) << name << ": objects not found";
        EXPECT_GE(linkSeconds, newest) << name << ": marked before its objects were built";
        const qint64 written = QFileInfo(row.linked).lastModified().toSecsSinceEpoch();
        EXPECT_LE(linkSeconds, written) << name;
        EXPECT_GE(linkSeconds, written - kLongestLinkSeconds) << name;
    }
}

} // namespace

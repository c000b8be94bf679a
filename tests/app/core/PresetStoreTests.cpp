// The preset store against real files: QSettings is pointed at a fresh
// temporary config directory for every test, and the files are written and
// inspected byte for byte.
#include "app/core/PresetStore.h"
#include "tests/support/TempPresetStore.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>

using namespace sorvo::app;

namespace {

class PresetStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_store.valid()); }

    QString storeFile() const { return m_store.file(); }
    void write(const QByteArray& contents) const { ASSERT_TRUE(m_store.write(contents)); }
    QByteArray read() const { return m_store.read(); }

    TempPresetStore m_store;
};

TEST_F(PresetStoreTest, FirstRunFindsNothingAndSaveCreatesTheFile)
{
    EXPECT_EQ(loadPreset(), std::nullopt);
    EXPECT_FALSE(QFile::exists(storeFile())) << "loading creates no file";
    ASSERT_TRUE(savePreset(270));
    EXPECT_EQ(loadPreset(), std::optional<std::uint32_t>(270));
    EXPECT_EQ(read().trimmed(), QByteArray("[General]\nPreset=270"));
}

TEST_F(PresetStoreTest, OnlyAnUnsignedDecimalTheDisplayShowsWholeCountsAndAnythingElseIsReplaced)
{
    struct Row
    {
        const char* name;
        QByteArray contents;
        std::optional<std::uint32_t> loaded;
    };
    const Row rows[] = {
        {"plain", "[General]\nPreset=270\n", 270},
        {"no section", "Preset=195\n", 195},
        {"zero", "[General]\nPreset=0\n", 0},
        {"seven", "[General]\nPreset=7\n", 7},
        // The display shows five cells, mm:ss: 99:59 fits, 100:00 would lose a digit.
        {"largest shown whole", "[General]\nPreset=5999\n", 5999},
        {"one more than the display shows", "[General]\nPreset=6000\n", std::nullopt},
        {"largest of 32 bits", "[General]\nPreset=4294967295\n", std::nullopt},
        {"text", "[General]\nPreset=abc\n", std::nullopt},
        {"negative", "[General]\nPreset=-5\n", std::nullopt},
        {"too large", "[General]\nPreset=99999999999\n", std::nullopt},
        {"just too large", "[General]\nPreset=4294967296\n", std::nullopt},
        {"hex", "[General]\nPreset=0x10\n", std::nullopt},
        {"plus sign", "[General]\nPreset=+10\n", std::nullopt},
        {"quoted blank", "[General]\nPreset=\" 10\"\n", std::nullopt},
        {"list", "[General]\nPreset=1, 2\n", std::nullopt},
        {"variant", "[General]\nPreset=@ByteArray(270)\n", std::nullopt},
        {"empty", "[General]\nPreset=\n", std::nullopt},
        {"other section", "[Other]\nPreset=270\n", std::nullopt},
        {"binary junk",
         QByteArray("\x00\xff\x13[\x01=\x7f\n\x00Preset\x00=\xfe\xfd", 16) + QByteArray(300, '\x8a'),
         std::nullopt},
    };
    for (const Row& row : rows) {
        // A fresh directory per row: QSettings caches a file it has seen, and
        // rewrites of equal size within a clock tick could pass unnoticed.
        const TempPresetStore store;
        ASSERT_TRUE(store.write(row.contents)) << row.name;
        EXPECT_EQ(loadPreset(), row.loaded) << row.name;
        ASSERT_TRUE(savePreset(225)) << row.name;
        EXPECT_EQ(loadPreset(), std::optional<std::uint32_t>(225)) << row.name;
        EXPECT_EQ(store.read().trimmed(), QByteArray("[General]\nPreset=225")) << row.name;
    }
}

// QSettings looks further than the user's own file unless told not to: the
// organisation's file beside it and the system-wide files. The program never
// writes those, so a value there is not the user's preset.
TEST_F(PresetStoreTest, ValuesOutsideTheUsersOwnFileAreNeitherReadNorCopied)
{
    struct Row
    {
        const char* name;
        QString (*path)(const TempPresetStore&);
    };
    const Row rows[] = {
        {"organisation file of the user",
         [](const TempPresetStore& s) { return s.configDir() + QStringLiteral("/Kelvane.conf"); }},
        {"system-wide program file",
         [](const TempPresetStore& s) { return s.systemDir() + QStringLiteral("/Kelvane/Sorvo.conf"); }},
        {"system-wide organisation file",
         [](const TempPresetStore& s) { return s.systemDir() + QStringLiteral("/Kelvane.conf"); }},
    };
    const QByteArray elsewhere("[General]\nPreset=270\n");
    for (const Row& row : rows) {
        const TempPresetStore store;
        const QString path = row.path(store);
        ASSERT_TRUE(TempPresetStore::writeFile(path, elsewhere)) << row.name;
        EXPECT_EQ(loadPreset(), std::nullopt) << row.name;
        ASSERT_TRUE(savePreset(225)) << row.name;
        EXPECT_EQ(store.read().trimmed(), QByteArray("[General]\nPreset=225")) << row.name;
        EXPECT_EQ(TempPresetStore::readFile(path), elsewhere) << row.name << ": left as it was";
    }
}

TEST_F(PresetStoreTest, DirectoryInPlaceOfTheFileIsIgnoredAndLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(storeFile()));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(SORVO_SOURCE_DIR "/app/core/PresetStore.h"), storeFile() + "/keep"));
    EXPECT_EQ(loadPreset(), std::nullopt);
    EXPECT_FALSE(savePreset(300));
    EXPECT_TRUE(QFileInfo(storeFile()).isDir());
    EXPECT_TRUE(QFile::exists(storeFile() + "/keep"));
}

// Holds the process's file size limit low, so that every write beyond it fails
// (EFBIG) as on a full disk; reading is not affected.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(PresetStoreTest, FailedSaveLeavesTheOldFileWhole)
{
    const QByteArray old("[General]\nPreset=270\n");
    write(old);
    {
        const FileSizeLimit limit(4);
        EXPECT_FALSE(savePreset(300));
    }
    EXPECT_EQ(read(), old);
}

} // namespace

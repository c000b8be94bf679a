// The preset store against real files: QSettings is pointed at a fresh
// temporary config directory for every test, and the files are written and
// inspected byte for byte.
#include "app/core/PresetStore.h"
#include "tests/support/TempPresetStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
        // What a hand-edited or foreign INI file may look like.
        {"blanks around the sign", "[General]\nPreset = 270 \n", 270},
        {"quoted", "[General]\nPreset=\"270\"\n", 270},
        {"line ends of Windows", "[General]\r\nPreset=270\r\n", 270},
        {"comments", "; saved by hand\n[General]\n# the tea\nPreset=270 ; four and a half minutes\n", 270},
        {"last of two", "[General]\nPreset=100\nPreset=270\n", 270},
        {"back in General", "[Other]\nPreset=100\n[General]\nPreset=270\n", 270},
        {"other key", "[General]\nPresets=270\n", std::nullopt},
        {"unclosed section", "[General\nPreset=270\n", std::nullopt},
        {"no final line end", "[General]\nPreset=270", 270},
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
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVO_SOURCE_DIR "/app/core/PresetStore.h"),
                            storeFile() + QStringLiteral("/keep")));
    EXPECT_EQ(loadPreset(), std::nullopt);
    EXPECT_FALSE(savePreset(300));
    EXPECT_TRUE(QFileInfo(storeFile()).isDir());
    EXPECT_TRUE(QFile::exists(storeFile() + QStringLiteral("/keep")));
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

// Whatever sits at the store's place that is not a regular file of a sane
// size: a FIFO (whose open would wait for a writer), a device, a file far larger
// than any store (sparse or not), and links to such things. Each is an
// unreadable store, and no save replaces it or what it points at.
TEST_F(PresetStoreTest, AStoreThatIsNoSaneRegularFileIsUnreadableAndLeftAlone)
{
    struct Row
    {
        const char* name;
        // Makes the thing at the store's place; false with a reason when it
        // cannot be made here.
        std::function<bool(const TempPresetStore&, std::string& skip)> make;
    };
    const auto makeFifo = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const Row rows[] = {
        {"FIFO", [&](const TempPresetStore& s, std::string&) { return makeFifo(s.file()); }},
        {"link to a FIFO",
         [&](const TempPresetStore& s, std::string&) {
             const QString fifo = s.configDir() + QStringLiteral("/fifo");
             return makeFifo(fifo) && QDir().mkpath(QFileInfo(s.file()).path()) &&
                    QFile::link(fifo, s.file());
         }},
        {"device node",
         [](const TempPresetStore& s, std::string& skip) {
             QDir().mkpath(QFileInfo(s.file()).path());
             // A node of the null device of our own, never the system's.
             if (::mknod(QFile::encodeName(s.file()).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                 skip = "making a device node needs root";
             return skip.empty();
         }},
        {"link to a device node",
         [](const TempPresetStore& s, std::string& skip) {
             const QString node = s.configDir() + QStringLiteral("/null");
             if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                 skip = "making a device node needs root";
             QDir().mkpath(QFileInfo(s.file()).path());
             return skip.empty() && QFile::link(node, s.file());
         }},
        {"sparse file of 100 GB",
         [](const TempPresetStore& s, std::string&) {
             if (!s.write("[General]\nPreset=270\n"))
                 return false;
             return ::truncate(QFile::encodeName(s.file()).constData(), 100LL << 30) == 0;
         }},
        {"junk of 1 MiB after a whole store",
         [](const TempPresetStore& s, std::string&) {
             return s.write("[General]\nPreset=270\n;" + QByteArray(1 << 20, 'x') + "\n");
         }},
        {"dangling link",
         [](const TempPresetStore& s, std::string&) {
             QDir().mkpath(QFileInfo(s.file()).path());
             return QFile::link(s.configDir() + QStringLiteral("/nothing"), s.file());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempPresetStore store;
        std::string skip;
        const bool made = row.make(store, skip);
        if (!skip.empty()) {
            std::cout << "skipped " << row.name << ": " << skip << std::endl;
            continue;
        }
        ASSERT_TRUE(made);
        const QByteArray name = QFile::encodeName(store.file());
        struct stat before = {};
        struct stat beforeTarget = {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        const bool targetExists = ::stat(name.constData(), &beforeTarget) == 0;

        EXPECT_EQ(loadPreset(), std::nullopt);
        EXPECT_FALSE(savePreset(300));

        struct stat after = {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0) << "the store's place was removed";
        EXPECT_EQ(after.st_ino, before.st_ino) << "the store's place was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        if (targetExists) {
            struct stat afterTarget = {};
            ASSERT_EQ(::stat(name.constData(), &afterTarget), 0);
            EXPECT_EQ(afterTarget.st_ino, beforeTarget.st_ino) << "what the link names was replaced";
            EXPECT_EQ(afterTarget.st_mode, beforeTarget.st_mode);
        }
    }
}

// A link to a regular file is a store: read, and saved into the file it names,
// the link staying in place.
TEST_F(PresetStoreTest, ALinkToARegularFileIsFollowed)
{
    const QString real = m_store.configDir() + QStringLiteral("/kept/Sorvo.conf");
    ASSERT_TRUE(TempPresetStore::writeFile(real, "[General]\nPreset=270\n"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    ASSERT_TRUE(QFile::link(real, storeFile()));
    EXPECT_EQ(loadPreset(), std::optional<std::uint32_t>(270));
    ASSERT_TRUE(savePreset(300));
    EXPECT_EQ(QFileInfo(storeFile()).symLinkTarget(), real);
    EXPECT_EQ(TempPresetStore::readFile(real), QByteArray("[General]\nPreset=300\n"));
}

// A lock that cannot be taken (a folder in its place, left by a writer killed
// in a read-only folder; a lock that another writer holds) blocks no save: the
// save replaces the file atomically and leaves the lock as it found it.
TEST_F(PresetStoreTest, ALockLeftInPlaceBlocksNoSave)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<QLockFile>(const QString& lockPath)> hold;
        bool (*stillThere)(const QString& lockPath);
    };
    const Row rows[] = {
        {"folder in place of the lock",
         [](const QString& lockPath) {
             EXPECT_TRUE(QDir().mkpath(lockPath));
             return std::unique_ptr<QLockFile>();
         },
         [](const QString& lockPath) { return QFileInfo(lockPath).isDir(); }},
        {"lock of a running writer",
         [](const QString& lockPath) {
             auto lock = std::make_unique<QLockFile>(lockPath);
             EXPECT_TRUE(lock->tryLock(0));
             return lock;
         },
         [](const QString& lockPath) { return QFileInfo(lockPath).isFile(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempPresetStore store;
        ASSERT_TRUE(store.write("[General]\nPreset=270\n"));
        const QString lockPath = store.file() + QStringLiteral(".lock");
        const std::unique_ptr<QLockFile> held = row.hold(lockPath);
        EXPECT_TRUE(savePreset(300));
        EXPECT_EQ(store.read(), QByteArray("[General]\nPreset=300\n"));
        EXPECT_EQ(loadPreset(), std::optional<std::uint32_t>(300));
        EXPECT_TRUE(row.stillThere(lockPath));
    }
}

// Sets or unsets environment variables for its lifetime.
class EnvironmentScope
{
public:
    void set(const char* name, const std::optional<QByteArray>& value)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                 : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentScope()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// The XDG base directory rule: XDG_CONFIG_HOME when it is absolute, else
// $HOME/.config when HOME is absolute; relative values are ignored. With no
// usable folder there is no store.
TEST(PresetStorePlace, FollowsTheXdgRuleAndIgnoresRelativeFolders)
{
    struct Row
    {
        const char* name;
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        std::optional<QString> file;
    };
    const Row rows[] = {
        {"config home", "/x/config", "/h", QStringLiteral("/x/config/Kelvane/Sorvo.conf")},
        {"config home with a slash", "/x/config/", std::nullopt,
         QStringLiteral("/x/config/Kelvane/Sorvo.conf")},
        {"home only", std::nullopt, "/h", QStringLiteral("/h/.config/Kelvane/Sorvo.conf")},
        {"empty config home", "", "/h", QStringLiteral("/h/.config/Kelvane/Sorvo.conf")},
        {"relative config home", "config", "/h", QStringLiteral("/h/.config/Kelvane/Sorvo.conf")},
        {"dotted config home", "./config", "/h", QStringLiteral("/h/.config/Kelvane/Sorvo.conf")},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"empty home", std::nullopt, "", std::nullopt},
        {"relative home", std::nullopt, "home", std::nullopt},
        {"both relative", "config", "home", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EnvironmentScope environment;
        environment.set("XDG_CONFIG_HOME", row.configHome);
        environment.set("HOME", row.home);
        EXPECT_EQ(presetStoreFile(), row.file);
    }
}

// With no usable home the preset lives for the run only: nothing is read or
// written, neither under the current folder nor under the root.
TEST(PresetStorePlace, WithoutAUsableHomeNothingIsWrittenAnywhere)
{
    const std::pair<std::optional<QByteArray>, std::optional<QByteArray>> rows[] = {
        {std::nullopt, std::nullopt}, {"config", "home"}, {"", ""}};
    QTemporaryDir current;
    ASSERT_TRUE(current.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    for (const auto& [configHome, home] : rows) {
        SCOPED_TRACE(configHome.value_or("(unset)").toStdString() + " " +
                     home.value_or("(unset)").toStdString());
        EnvironmentScope environment;
        environment.set("XDG_CONFIG_HOME", configHome);
        environment.set("HOME", home);
        ASSERT_TRUE(TempPresetStore::writeFile(current.filePath(QStringLiteral("config/Kelvane/Sorvo.conf")),
                                               "[General]\nPreset=270\n"));
        EXPECT_EQ(loadPreset(), std::nullopt);
        EXPECT_FALSE(savePreset(300));
        EXPECT_EQ(TempPresetStore::readFile(current.filePath(QStringLiteral("config/Kelvane/Sorvo.conf"))),
                  QByteArray("[General]\nPreset=270\n"));
        EXPECT_EQ(QDir(current.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("config")});
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.config/Kelvane/Sorvo.conf")));
    }
    QDir::setCurrent(previous);
}

} // namespace

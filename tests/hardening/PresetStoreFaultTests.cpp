// The preset store when its surroundings fail: a missing or unwritable config
// folder, a settings file that is a folder, a read-only file, a full disk, a
// writer killed in the middle of a save, and two copies saving at once. The
// preset that was stored survives whole, a save that reports success really
// stored its preset, and the main window starts with the stored preset or 180.
#include "app/core/PresetStore.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/ScratchMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using sorvo::app::loadPreset;
using sorvo::app::savePreset;

constexpr std::uint32_t kStoredPreset = 270;
constexpr std::uint32_t kNewPreset = 300;
const QByteArray kStoredFile = "[General]\nPreset=270\n";

bool runningAsRoot()
{
    return geteuid() == 0;
}

// The preset a complete settings file holds, or none when the bytes are not one.
std::optional<std::uint32_t> completePreset(const QByteArray& bytes)
{
    static const QRegularExpression form(QStringLiteral("^\\[General\\]\\nPreset=(\\d+)\\n$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(bytes));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toUInt();
}

// A config folder of its own for each test: <temp>/config/Kelvane/Sorvo.conf.
class StoreFolder
{
public:
    StoreFolder() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(config())); }
    QString root() const { return m_root.path(); }
    QString config() const { return m_root.filePath(QStringLiteral("config")); }
    QString folder() const { return config() + QStringLiteral("/Kelvane"); }
    QString file() const { return folder() + QStringLiteral("/Sorvo.conf"); }

    void store(const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    QByteArray bytes() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
};

// The start of the program as far as the preset goes: the main window's preset.
std::uint32_t presetAtStart()
{
    MainWindowHarness harness;
    return harness.createWindow().PresetSeconds();
}

QProcess* startWriter(const StoreFolder& store, const QStringList& arguments)
{
    auto* writer = new QProcess;
    writer->setProgram(QStringLiteral(PRESET_WRITER));
    writer->setArguments(QStringList{store.config()} + arguments);
    writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer->start();
    EXPECT_TRUE(writer->waitForStarted(10000));
    return writer;
}

// The preset as a new copy of the program finds it at its start.
std::optional<std::uint32_t> loadInFreshProcess(const StoreFolder& store)
{
    std::unique_ptr<QProcess> loader(startWriter(store, {QStringLiteral("load"), QStringLiteral("-")}));
    EXPECT_TRUE(loader->waitForFinished(10000));
    const QByteArray output = loader->readAllStandardOutput().trimmed();
    if (output == "none")
        return std::nullopt;
    return output.toUInt();
}

struct FaultCase
{
    const char* name;
    // Prepares the fault; returns false with a reason in skip when it cannot here.
    std::function<bool(StoreFolder&, std::unique_ptr<ScratchMount>&, std::string& skip)> prepare;
    std::optional<std::uint32_t> loads; // what the store gives at start
    bool savePossible;                  // whether a save may succeed
};

// The config folder as a tmpfs of the given size holding the stored preset;
// false with a reason in skip when mounting is not allowed here.
bool storeOnScratchMount(StoreFolder& store, std::unique_ptr<ScratchMount>& mount, const QByteArray& size,
                         std::string& skip)
{
    QDir().mkpath(store.config());
    mount = std::make_unique<ScratchMount>(store.config(), size);
    if (!mount->available()) {
        skip = "mounting a small tmpfs needs root";
        return false;
    }
    store.store(kStoredFile);
    return true;
}

bool readOnlyFolder(StoreFolder& store, std::unique_ptr<ScratchMount>& mount, std::string& skip)
{
    // Permission bits bind everyone but root; root gets a read-only mount.
    if (!runningAsRoot()) {
        store.store(kStoredFile);
        return QFile::setPermissions(store.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    return storeOnScratchMount(store, mount, "1m", skip) && mount->makeReadOnly();
}

bool fullDisk(StoreFolder& store, std::unique_ptr<ScratchMount>& mount, std::string& skip)
{
    if (!storeOnScratchMount(store, mount, "64k", skip))
        return false;
    QFile filler(store.config() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

const FaultCase kFaultCases[] = {
    {"MissingConfigFolder", [](StoreFolder&, auto&, auto&) { return true; }, std::nullopt, true},
    {"UnwritableConfigFolder", readOnlyFolder, kStoredPreset, false},
    {"SettingsFileIsAFolder", [](StoreFolder& store, auto&, auto&) { return QDir().mkpath(store.file()); },
     std::nullopt, false},
    {"ReadOnlySettingsFile",
     [](StoreFolder& store, auto&, auto&) {
         store.store(kStoredFile);
         return QFile::setPermissions(store.file(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
     },
     kStoredPreset, true},
    {"FullDisk", fullDisk, kStoredPreset, false},
};

// Test names and messages show the case by its name.
void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class PresetStoreFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(PresetStoreFaults, StoredPresetSurvivesWholeAndTheProgramStarts)
{
    StoreFolder store;
    std::unique_ptr<ScratchMount> mount;
    std::string skip;
    const bool prepared = GetParam().prepare(store, mount, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    ASSERT_TRUE(prepared);
    const QByteArray before = store.bytes();

    EXPECT_EQ(loadPreset(), GetParam().loads);
    EXPECT_EQ(presetAtStart(), GetParam().loads.value_or(180)); // the window saves it again at its end

    const bool saved = savePreset(kNewPreset);
    if (!GetParam().savePossible) {
        EXPECT_FALSE(saved);
    }
    if (saved) {
        EXPECT_EQ(completePreset(store.bytes()), kNewPreset);
        EXPECT_EQ(loadInFreshProcess(store), kNewPreset);
    } else {
        // Nothing written: the file (or folder) as it was, byte for byte, and the
        // next start finds the stored preset again.
        EXPECT_EQ(store.bytes(), before);
        EXPECT_EQ(loadInFreshProcess(store), GetParam().loads);
    }
    if (QFileInfo(store.file()).isFile() && !store.bytes().isEmpty()) {
        EXPECT_TRUE(completePreset(store.bytes()).has_value()) << store.bytes().constData();
    }
    QFile::setPermissions(store.folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Faults, PresetStoreFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed at random moments while it saves presets over and over: afterwards the
// file always holds one whole preset, and later saves are not blocked.
TEST(PresetStoreKilledWriter, FileHoldsAWholePresetAfterEverySigkill)
{
    // The moments of the kills come from a seed that is printed, and that
    // SORVO_TEST_SEED sets to repeat a run.
    bool seedGiven = false;
    const quint32 given = qEnvironmentVariable("SORVO_TEST_SEED").toUInt(&seedGiven);
    const quint32 seed = seedGiven ? given : QRandomGenerator::global()->generate();
    std::cout << "random seed " << seed << " (SORVO_TEST_SEED repeats it)" << std::endl;
    SCOPED_TRACE("random seed " + std::to_string(seed));
    QRandomGenerator random(seed);

    StoreFolder store;
    store.store(kStoredFile);
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        std::unique_ptr<QProcess> writer(
            startWriter(store, {QStringLiteral("cycle"), QStringLiteral("1000")}));
        QThread::usleep(20000 + random.bounded(30000));
        writer->kill(); // SIGKILL
        ASSERT_TRUE(writer->waitForFinished(10000));
        EXPECT_EQ(writer->exitStatus(), QProcess::CrashExit);
        const std::optional<std::uint32_t> held = completePreset(store.bytes());
        ASSERT_TRUE(held.has_value()) << "after kill " << kill << ": " << store.bytes().constData();
        EXPECT_TRUE(*held == kStoredPreset || (*held >= 1000 && *held < 2000)) << *held;
    }
    EXPECT_TRUE(savePreset(kNewPreset));
    EXPECT_EQ(loadPreset(), kNewPreset);
}

// Two copies save at once, many times; meanwhile every read finds a whole file.
// The copy that ends last leaves its preset.
TEST(PresetStoreTwoCopies, TheLastToEndLeavesItsPresetAndTheFileStaysValid)
{
    for (const auto& [first, last] : {std::pair{111u, 222u}, std::pair{333u, 444u}}) {
        StoreFolder store;
        store.store(kStoredFile);
        const QString trigger = store.root() + QStringLiteral("/last-may-end");
        std::unique_ptr<QProcess> early(
            startWriter(store, {QStringLiteral("save"), QString::number(first), QStringLiteral("300")}));
        std::unique_ptr<QProcess> late(startWriter(
            store, {QStringLiteral("save"), QString::number(last), QStringLiteral("300"), trigger}));
        int reads = 0;
        while (early->state() != QProcess::NotRunning) {
            const std::optional<std::uint32_t> seen = completePreset(store.bytes());
            ASSERT_TRUE(seen == kStoredPreset || seen == first || seen == last) << store.bytes().constData();
            ++reads;
            early->waitForFinished(1);
        }
        EXPECT_EQ(early->exitCode(), 0);
        QFile(trigger).open(QIODevice::WriteOnly);
        ASSERT_TRUE(late->waitForFinished(30000));
        EXPECT_EQ(late->exitCode(), 0) << "every save of the copy that ended last succeeded";
        EXPECT_EQ(completePreset(store.bytes()), last) << "after " << reads << " reads";
        EXPECT_EQ(loadPreset(), last);
    }
}

// A quit signal in each phase of a run ends the program with 128 + its number:
// at once before the event loop, by ending the loop while it runs (the save at
// the end still comes), after the teardown and the save when it comes after the
// loop or during a save. A second signal, of any kind, ends it at once with the
// first one's status, also when the main thread never returns to the loop, but
// only after a save being written.
TEST(PresetStoreQuitSignals, EndTheProgramInEveryPhaseAndKeepThePresetWhereTheyCan)
{
    struct Row
    {
        const char* phase;
        std::uint32_t stored; // what the store holds afterwards; 270 before
    };
    const Row rows[] = {
        {"start", kStoredPreset},   // nothing of the run to keep yet
        {"loop", kNewPreset + 1},   // the save after the loop
        {"after", kNewPreset + 1},  // held until the save after the loop is over
        {"save", kNewPreset},       // the save under way completes
        {"twice", kStoredPreset},   // the second signal cuts it short
        {"blocked", kStoredPreset}, // the second signal ends it where it hangs
        {"write", kNewPreset},      // the save being written completes first
    };
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.phase) + " " + std::to_string(signalNumber));
            StoreFolder store;
            store.store(kStoredFile);
            std::unique_ptr<QProcess> writer(
                startWriter(store, {QStringLiteral("signal"), QString::number(signalNumber),
                                    QString::fromLatin1(row.phase), QString::number(kNewPreset)}));
            ASSERT_TRUE(writer->waitForFinished(10000)) << "the signal did not end the program";
            EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(writer->exitCode(), 128 + signalNumber);
            EXPECT_EQ(completePreset(store.bytes()), row.stored);
        }
    }
}

// A preset stepped in this run is stored as soon as a countdown starts, so that
// it is kept when the program cannot reach its end (the X server going away
// ends it at once); an unchanged preset or one from the command line is not
// written then.
TEST(PresetStoreCountdownStart, KeepsAPresetSteppedInThisRun)
{
    struct Row
    {
        const char* name;
        QStringList arguments;
        int steps; // steps up, 15 s each from 270
        std::optional<std::uint32_t> storedAtStart;
    };
    const Row rows[] = {
        {"stepped", {}, 2, 300},
        {"unchanged", {}, 0, kStoredPreset},
        {"from the command line", {QStringLiteral("2:00")}, 2, kStoredPreset},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFolder store;
        store.store(kStoredFile);
        // A save replaces the file: another inode.
        const auto inode = [&store] {
            struct stat info = {};
            return ::stat(QFile::encodeName(store.file()).constData(), &info) == 0 ? info.st_ino : ino_t{0};
        };
        const ino_t written = inode();
        MainWindowHarness harness;
        TFSorvo& window = harness.createWindow(row.arguments);
        for (int step = 0; step < row.steps; ++step)
            window.IncPreset();
        window.BBStartClick();
        ASSERT_EQ(window.state(), sorvo::app::CountdownState::Counting);
        EXPECT_EQ(completePreset(store.bytes()), row.storedAtStart);
        if (row.steps == 0 || !row.arguments.isEmpty()) {
            EXPECT_EQ(inode(), written) << "written without a change";
        }
        window.BBStopClick();
    }
}

} // namespace

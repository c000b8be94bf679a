// The alarm sound as the user meets it: the notice is shown by a probe program
// (AlarmSoundProbe.cpp) in its own process, with no sound server, with one that
// does not answer, and with a private PulseAudio or PipeWire server whose null
// sink's monitor is recorded.
#include "tests/support/PrivateSessionBus.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kRate = 44100;
constexpr int kWavHeaderBytes = 44;
// The chime sounds for 3.45 s, then 0.3 s of silence.
constexpr double kChimeSeconds = 3.45;
// How long the probe keeps the program alive after showing the notice.
constexpr int kProbeLingerMs = 4500;
constexpr int kServerSettleMs = 1000;

using Samples = std::vector<qint16>;

Samples toSamples(const QByteArray& raw)
{
    Samples samples(static_cast<size_t>(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

double rms(const Samples& samples, size_t from, size_t count)
{
    double sum = 0;
    const size_t end = std::min(samples.size(), from + count);
    for (size_t i = from; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

// First and one past the last sample of the span whose 10 ms blocks are louder
// than the threshold; {0, 0} for silence.
std::pair<size_t, size_t> audibleSpan(const Samples& samples, double threshold)
{
    const size_t block = kRate / 100;
    size_t first = 0, last = 0;
    bool found = false;
    for (size_t at = 0; at + block <= samples.size(); at += block) {
        if (rms(samples, at, block) > threshold) {
            if (!found)
                first = at;
            found = true;
            last = at + block;
        }
    }
    return {first, last};
}

struct ProbeResult
{
    QMap<QString, QString> values;
    bool finished = false;
};

// Runs the probe in the given environment and collects its "key value" lines.
ProbeResult runProbe(const QProcessEnvironment& environment, int lingerMs)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(SORVO_ALARM_PROBE), {QString::number(lingerMs)});
    ProbeResult result;
    result.finished = probe.waitForFinished(lingerMs + 3 * kStartTimeoutMs);
    if (!result.finished) {
        probe.kill();
        probe.waitForFinished();
    }
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const int space = line.indexOf(' ');
        if (space > 0)
            result.values.insert(QString::fromUtf8(line.left(space)), QString::fromUtf8(line.mid(space + 1)));
    }
    return result;
}

QProcessEnvironment probeEnvironment(const QString& runtimeDir, const QString& pulseServer)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("HOME"), runtimeDir);
    environment.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

// A sound server that never answers at its socket: none at all, one that
// listens but never accepts the connection, or one that accepts it and then
// says nothing.
enum class SilentServerKind
{
    NoServer,
    NeverAccepts,
    AcceptsAndSaysNothing,
};

const char* kindName(SilentServerKind kind)
{
    switch (kind) {
    case SilentServerKind::NoServer:
        return "NoServer";
    case SilentServerKind::NeverAccepts:
        return "NeverAccepts";
    case SilentServerKind::AcceptsAndSaysNothing:
        break;
    }
    return "AcceptsAndSaysNothing";
}

void PrintTo(SilentServerKind kind, std::ostream* os)
{
    *os << kindName(kind);
}

class SilentServer
{
public:
    SilentServer(const QString& path, SilentServerKind kind)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
                    std::min(size_t(name.size()), sizeof address.sun_path - 1));
        m_listening = m_listener >= 0 &&
                      ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_listener, 8) == 0;
        if (m_listening && kind == SilentServerKind::AcceptsAndSaysNothing)
            m_acceptor = std::thread([this] {
                for (int client; (client = ::accept(m_listener, nullptr, nullptr)) >= 0;)
                    m_clients.push_back(client); // held open, never read or written
            });
    }

    ~SilentServer()
    {
        ::shutdown(m_listener, SHUT_RDWR); // ends the acceptor's accept()
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (int client : m_clients)
            ::close(client);
        if (m_listener >= 0)
            ::close(m_listener);
    }

    bool listening() const { return m_listening; }

private:
    int m_listener = -1;
    bool m_listening = false;
    std::thread m_acceptor;
    std::vector<int> m_clients;
};

class AlarmSoundSilentServer : public ::testing::TestWithParam<SilentServerKind>
{
};

TEST_P(AlarmSoundSilentServer, TheBeepSoundsInsteadAndTheWindowShowsAtOnce)
{
    QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    const QString socket = runtimeDir.filePath(QStringLiteral("native"));
    std::optional<SilentServer> server;
    if (GetParam() != SilentServerKind::NoServer) {
        server.emplace(socket, GetParam());
        ASSERT_TRUE(server->listening());
    }
    const ProbeResult result =
        runProbe(probeEnvironment(runtimeDir.path(), QStringLiteral("unix:") + socket), 300);
    ASSERT_TRUE(result.finished) << "the probe hung";
    EXPECT_EQ(result.values.value(QStringLiteral("path")), QStringLiteral("beep"));
    // Decided inside show(): the beep has sounded and the window is up when it returns.
    EXPECT_EQ(result.values.value(QStringLiteral("beeps-at-show")), QStringLiteral("1"));
    EXPECT_EQ(result.values.value(QStringLiteral("visible-at-show")), QStringLiteral("1"));
    EXPECT_EQ(result.values.value(QStringLiteral("beeps")), QStringLiteral("1")) << "beeped more than once";
    std::printf("show() took %s ms (%s)\n", qPrintable(result.values.value(QStringLiteral("show-ms"))),
                kindName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Servers, AlarmSoundSilentServer,
                         ::testing::Values(SilentServerKind::NoServer, SilentServerKind::NeverAccepts,
                                           SilentServerKind::AcceptsAndSaysNothing),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// The two sound servers of Linux desktops that the chime must reach: PulseAudio,
// and PipeWire serving the PulseAudio protocol through pipewire-pulse (with
// WirePlumber as its session manager, on a private session bus).
enum class SoundServer
{
    PulseAudio,
    PipeWire,
};

const char* serverName(SoundServer server)
{
    return server == SoundServer::PulseAudio ? "PulseAudio" : "PipeWire";
}

void PrintTo(SoundServer server, std::ostream* os)
{
    *os << serverName(server);
}

// A sound server with one null sink, in a private runtime directory, and a
// recorder on the sink's monitor; all are killed at the end.
class AlarmSoundServer : public ::testing::TestWithParam<SoundServer>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtimeDir.isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
        m_environment.insert(QStringLiteral("HOME"), m_runtimeDir.path());
        m_environment.remove(QStringLiteral("PULSE_SERVER"));
        if (GetParam() == SoundServer::PulseAudio) {
            m_socket = m_runtimeDir.filePath(QStringLiteral("native"));
            QProcess* server = startProcess(
                QStringLiteral("pulseaudio"),
                {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                 QStringLiteral("--system=false"), QStringLiteral("-n"),
                 QStringLiteral("--use-pid-file=false"), QStringLiteral("-L"),
                 QStringLiteral("module-null-sink sink_name=test_sink"), QStringLiteral("-L"),
                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket});
            if (server == nullptr)
                GTEST_SKIP() << "pulseaudio cannot be started";
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(m_socket); }, kStartTimeoutMs))
                << "pulseaudio did not open its socket: " << server->readAll().toStdString();
        } else {
            m_socket = m_runtimeDir.filePath(QStringLiteral("pulse/native"));
            m_bus = std::make_unique<PrivateSessionBus>();
            if (!m_bus->started())
                GTEST_SKIP() << "dbus-daemon cannot be started";
            ASSERT_FALSE(m_bus->address().isEmpty()) << "the session bus told no address";
            m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
            for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse"}) {
                if (startProcess(QString::fromLatin1(program), {}) == nullptr)
                    GTEST_SKIP() << program << " cannot be started";
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(m_socket); }, kStartTimeoutMs))
                << "pipewire-pulse did not open its socket";
            ASSERT_TRUE(pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                               QStringLiteral("sink_name=test_sink")}));
            ASSERT_TRUE(pactl({QStringLiteral("set-default-sink"), QStringLiteral("test_sink")}));
        }
        // Measured here: a recorder connected within the server's first second
        // drops blocks (the recording comes out some 12 % short throughout).
        QTest::qWait(kServerSettleMs);
    }

    void TearDown() override
    {
        for (auto process = m_processes.rbegin(); process != m_processes.rend(); ++process) {
            if ((*process)->state() != QProcess::NotRunning) {
                (*process)->kill();
                (*process)->waitForFinished(kStartTimeoutMs);
            }
        }
    }

    // Started in the server's environment; nullptr when it cannot be started.
    QProcess* startProcess(const QString& program, const QStringList& arguments)
    {
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(m_environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        return process->waitForStarted(kStartTimeoutMs) ? process.get() : nullptr;
    }

    bool pactl(const QStringList& arguments) const
    {
        QProcess command;
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        command.setProcessEnvironment(environment);
        command.start(QStringLiteral("pactl"), arguments);
        return command.waitForFinished(kStartTimeoutMs) && command.exitStatus() == QProcess::NormalExit &&
               command.exitCode() == 0;
    }

    QString serverAddress() const { return QStringLiteral("unix:") + m_socket; }

    void startRecorder()
    {
        QProcessEnvironment environment = probeEnvironment(m_runtimeDir.path(), serverAddress());
        m_recorder.setProcessEnvironment(environment);
        // To a file: a pipe would fill while the test waits for the probe.
        m_recorder.setStandardOutputFile(m_runtimeDir.filePath(QStringLiteral("recording.raw")));
        // A low latency, or the end of the recording is lost when it stops.
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                          QStringLiteral("test_sink.monitor"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=44100"), QStringLiteral("--channels=1")});
        ASSERT_TRUE(m_recorder.waitForStarted(kStartTimeoutMs));
    }

    Samples stopRecorder()
    {
        m_recorder.terminate();
        m_recorder.waitForFinished(kStartTimeoutMs);
        QFile recording(m_runtimeDir.filePath(QStringLiteral("recording.raw")));
        return recording.open(QIODevice::ReadOnly) ? toSamples(recording.readAll()) : Samples();
    }

    QTemporaryDir m_runtimeDir;
    // PipeWire's session bus; it goes after the servers that use it.
    std::unique_ptr<PrivateSessionBus> m_bus;
    QProcessEnvironment m_environment;
    QString m_socket;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QProcess m_recorder;
};

TEST_P(AlarmSoundServer, TheChimeReachesTheServerOnce)
{
    startRecorder();
    QTest::qWait(300); // the recorder is connected and streaming
    const ProbeResult result =
        runProbe(probeEnvironment(m_runtimeDir.path(), serverAddress()), kProbeLingerMs);
    ASSERT_TRUE(result.finished) << "the probe hung";
    EXPECT_EQ(result.values.value(QStringLiteral("path")), QStringLiteral("chime"));
    EXPECT_EQ(result.values.value(QStringLiteral("visible-at-show")), QStringLiteral("1"));
    EXPECT_EQ(result.values.value(QStringLiteral("beeps")), QStringLiteral("0"));
    std::printf("show() took %s ms, the server accepting the chime's stream within it\n",
                qPrintable(result.values.value(QStringLiteral("show-ms"))));
    QTest::qWait(1000); // what the server still holds reaches the recorder
    const Samples recorded = stopRecorder();
    ASSERT_GT(recorded.size(), size_t(kRate * kChimeSeconds)) << "the recording is too short to judge";

    QFile wav(QStringLiteral(SORVO_SOURCE_DIR "/resources/sound/SOUND.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const Samples source = toSamples(wav.readAll().mid(kWavHeaderBytes));

    // Audible for about the chime's length, once (a second start would make it longer).
    const double threshold = 100;
    const auto [first, last] = audibleSpan(recorded, threshold);
    const auto [sourceFirst, sourceLast] = audibleSpan(source, threshold);
    const double seconds = double(last - first) / kRate;
    const double sourceSeconds = double(sourceLast - sourceFirst) / kRate;
    std::printf("audible for %.2f s in the recording, %.2f s in the WAV\n", seconds, sourceSeconds);
    EXPECT_GT(sourceSeconds, kChimeSeconds - 0.3);
    EXPECT_NEAR(seconds, sourceSeconds, 0.15);

    // The middle second as loud as the WAV's (the first ~0.1 s may be lost).
    const double played = rms(recorded, first + kRate, kRate);
    const double expected = rms(source, sourceFirst + kRate, kRate);
    std::printf("RMS over the middle: %.0f recorded, %.0f in the WAV\n", played, expected);
    EXPECT_GT(played, 0.5 * expected);
    EXPECT_LT(played, 2.0 * expected);
}

TEST_P(AlarmSoundServer, WithoutTheChimeModuleTheBeepSoundsInstead)
{
    QProcessEnvironment environment = probeEnvironment(m_runtimeDir.path(), serverAddress());
    environment.insert(QStringLiteral("SORVO_PROBE_CHIME_MODULE"),
                       m_runtimeDir.filePath(QStringLiteral("libsorvo-chime.so")));
    const ProbeResult result = runProbe(environment, 300);
    ASSERT_TRUE(result.finished) << "the probe hung";
    EXPECT_EQ(result.values.value(QStringLiteral("path")), QStringLiteral("beep"));
    EXPECT_EQ(result.values.value(QStringLiteral("beeps-at-show")), QStringLiteral("1"));
    EXPECT_EQ(result.values.value(QStringLiteral("beeps")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Servers, AlarmSoundServer,
                         ::testing::Values(SoundServer::PulseAudio, SoundServer::PipeWire),
                         [](const auto& info) { return std::string(serverName(info.param)); });

} // namespace

// The chime's playback through the desktop's sound server with libpulse (the
// PulseAudio protocol, which PipeWire serves through pipewire-pulse), built as
// the module libsorvo-chime.so that ChimeSound loads when the alarm sounds: the
// program starts without libpulse and the sound-file libraries it brings.
#pragma once

#include "app/chime/PcmWave.h"

#include <QObject>
#include <QUrl>
#include <functional>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

namespace sorvo::app {

// What the module exports, by the name ChimeStartSymbol: hands the chime at
// source to the sound server and returns true, or returns false when it cannot
// be played. The playback lives as a child of owner.
using ChimeStartFunction = bool (*)(const QUrl& source, QObject* owner);
inline constexpr char kChimeStartSymbol[] = "sorvo_chime_start";

// The module's file name, looked for beside the program and in its private
// library folder.
inline constexpr char kChimeModuleFileName[] = "libsorvo-chime.so";

// How long start() waits for the sound server to accept the stream; past it, the
// server counts as broken and the beep stands in for the chime. Local servers
// accept within 10 to 30 ms; the rest of 100 ms is left for showing the notice.
inline constexpr int kChimeConnectTimeoutMs = 70;

// Plays the wave once on libpulse's own thread. start() returns once the server
// has accepted the stream (or has failed to); the samples are then written as
// the server asks for them, and the stream is drained and closed at their end.
// Destroying the playback, or ending the program, cuts the sound off.
class ChimePlayback final : public QObject
{
    Q_OBJECT

public:
    explicit ChimePlayback(QObject* owner);
    ~ChimePlayback() override;
    bool start(const QUrl& source);

private:
    enum class Connection
    {
        Pending,
        Ready,
        Failed,
    };

    // With the loop locked: waits until connection() is no longer pending or the
    // deadline has passed (then Failed).
    Connection waitUntilSettled(const std::function<Connection()>& connection);
    Connection contextConnection() const;
    Connection streamConnection() const;
    bool openStream();
    void writeSamples(size_t bytes);
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onDeadline(pa_mainloop_api* api, pa_time_event* event, const timeval* at, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    static void onDrained(pa_stream* stream, int success, void* self);

    PcmWave m_wave;
    qsizetype m_written = 0; // bytes of m_wave.samples handed to the server
    bool m_timedOut = false; // set on libpulse's thread, read with the loop locked
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
};

} // namespace sorvo::app

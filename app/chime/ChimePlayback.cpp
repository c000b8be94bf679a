/*
 * Decodes a WAVE source into samples and streams them once to a PulseAudio server. The exported
 * function creates the playback and runs start(), which blocks its caller until the stream is
 * ready, has failed or has run into the deadline. Two threads share the object under the
 * mainloop's lock: the caller's and libpulse's, whose state and timer callbacks signal the loop so
 * that the waiting start() looks again. The write callback feeds the stream from then on, without
 * the caller.
 */
#include "app/chime/ChimePlayback.h"

#include <QFile>
#include <functional>
#include <pulse/pulseaudio.h>

namespace sorvo::app {

namespace {

// A qrc: address is read through Qt's resource system, anything else as a local file.
QByteArray readSource(const QUrl& source)
{
    // "qrc:/WAVE/SOUND" becomes ":/WAVE/SOUND", the form QFile takes for resources.
    QFile file(source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                       : source.toLocalFile());
    // An unreadable source gives an empty array, which readPcmWave refuses as too short for a
    // header.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ChimePlayback::ChimePlayback(QObject* owner) : QObject(owner) {}

ChimePlayback::~ChimePlayback()
{
    // No loop means that start() was never called or gave up before creating one, so nothing is
    // held.
    if (m_loop == nullptr)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream != nullptr) {
        // The callbacks go first: disconnecting changes the state, which would otherwise call back
        // into an object being destroyed.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context != nullptr) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    // Unlocked before the stop, which joins libpulse's thread: that thread needs the lock to leave
    // its loop.
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

// Meant for one call per object. A failure returns with whatever was already created still in the
// members, and the destructor releases it.
bool ChimePlayback::start(const QUrl& source)
{
    std::optional<PcmWave> wave = readPcmWave(readSource(source));
    if (!wave || wave->samples.isEmpty())
        return false;
    // Kept in the member because the write callback reads the samples long after start() has
    // returned.
    m_wave = std::move(*wave);

    m_loop = pa_threaded_mainloop_new();
    if (m_loop == nullptr)
        return false;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    m_context = pa_context_new(api, "Sorvo Timer");
    if (m_context == nullptr)
        return false;
    // Set before connecting, so that no state change goes unsignalled. No lock is needed until the
    // loop's thread runs.
    pa_context_set_state_callback(m_context, &ChimePlayback::onContextState, this);
    // No autospawn: a server that is not running is not started for one chime.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_loop) < 0)
        return false;

    pa_threaded_mainloop_lock(m_loop);
    // Ends the waits below when the server does not answer in time.
    timeval deadline;
    pa_timeval_add(pa_gettimeofday(&deadline), pa_usec_t(kChimeConnectTimeoutMs) * PA_USEC_PER_MSEC);
    pa_time_event* timer = api->time_new(api, &deadline, &ChimePlayback::onDeadline, this);
    // One deadline covers both waits: if the context takes 50 of the 70 ms, the stream has 20
    // left. The stream is opened only on a ready context.
    bool started = waitUntilSettled([this] { return contextConnection(); }) == Connection::Ready &&
                   openStream() &&
                   waitUntilSettled([this] { return streamConnection(); }) == Connection::Ready;
    api->time_free(timer);
    pa_threaded_mainloop_unlock(m_loop);
    return started;
}

ChimePlayback::Connection ChimePlayback::waitUntilSettled(const std::function<Connection()>& connection)
{
    for (;;) {
        // Looked at before the timeout, so a connection that became ready just as the deadline
        // passed still counts.
        const Connection now = connection();
        if (now != Connection::Pending)
            return now;
        if (m_timedOut)
            return Connection::Failed;
        // Releases the lock while sleeping, which lets the callbacks run, and holds it again on
        // return. A wake-up may come without a settled state, hence the loop.
        pa_threaded_mainloop_wait(m_loop);
    }
}

ChimePlayback::Connection ChimePlayback::contextConnection() const
{
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY:
        return Connection::Ready;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        return Connection::Failed;
    default:
        return Connection::Pending;
    }
}

ChimePlayback::Connection ChimePlayback::streamConnection() const
{
    switch (pa_stream_get_state(m_stream)) {
    case PA_STREAM_READY:
        return Connection::Ready;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        return Connection::Failed;
    default:
        return Connection::Pending;
    }
}

bool ChimePlayback::openStream()
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(m_wave.sampleRate), uint8_t(m_wave.channels)};
    pa_proplist* properties = pa_proplist_new();
    // Desktops route, and may mute, event sounds apart from music.
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
    m_stream = pa_stream_new_with_proplist(m_context, "Alarm chime", &spec, nullptr, properties);
    pa_proplist_free(properties);
    if (m_stream == nullptr)
        return false;
    pa_stream_set_state_callback(m_stream, &ChimePlayback::onStreamState, this);
    pa_stream_set_write_callback(m_stream, &ChimePlayback::onWritable, this);
    // Zero means only that the request went out; start() then waits for the stream's state to tell
    // whether the server accepted it.
    return pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) == 0;
}

// On libpulse's thread: the samples go out as the server asks for them; after
// the last ones, the stream is drained and then closed.
void ChimePlayback::writeSamples(size_t bytes)
{
    // With 4000 bytes left and 10000 asked for, 4000 are written.
    const qsizetype count = qMin(qsizetype(bytes), m_wave.samples.size() - m_written);
    if (count > 0 && pa_stream_write(m_stream, m_wave.samples.constData() + m_written, size_t(count), nullptr,
                                     0, PA_SEEK_RELATIVE) == 0)
        m_written += count;
    if (m_written < m_wave.samples.size())
        return;
    // Removed so that a further request from the server cannot start a second drain.
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    // This gives up only the caller's reference; the drain goes on and still reports to onDrained.
    if (pa_operation* drain = pa_stream_drain(m_stream, &ChimePlayback::onDrained, this))
        pa_operation_unref(drain);
}

void ChimePlayback::onContextState(pa_context*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<ChimePlayback*>(self)->m_loop, 0);
}

void ChimePlayback::onStreamState(pa_stream*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<ChimePlayback*>(self)->m_loop, 0);
}

void ChimePlayback::onDeadline(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
{
    auto* playback = static_cast<ChimePlayback*>(self);
    playback->m_timedOut = true;
    pa_threaded_mainloop_signal(playback->m_loop, 0);
}

void ChimePlayback::onWritable(pa_stream*, size_t bytes, void* self)
{
    static_cast<ChimePlayback*>(self)->writeSamples(bytes);
}

void ChimePlayback::onDrained(pa_stream* stream, int, void*)
{
    // Callbacks run with the loop's lock held, so none is taken here. The context and the loop
    // stay until the destructor.
    pa_stream_disconnect(stream);
}

} // namespace sorvo::app

// C linkage keeps the exported name unmangled, so that it can be resolved by kChimeStartSymbol.
extern "C" Q_DECL_EXPORT bool sorvo_chime_start(const QUrl& source, QObject* owner)
{
    auto* playback = new sorvo::app::ChimePlayback(owner);
    if (playback->start(source))
        return true;
    delete playback;
    return false;
}

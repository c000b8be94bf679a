#include "app/core/QuitOnSignals.h"

#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sorvo::app {

namespace {

// The signals handled. A quit on one ends with 128 + the signal's number, as a
// shell reports a program that a signal ended.
constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalStatusBase = 128;

// What the handler reads; only async-signal-safe calls there. Lock-free atomics,
// as the signal may be handled on any of the process's threads.
static_assert(std::atomic<int>::is_always_lock_free);
// The write end of the pipe, -1 while no QuitOnSignals lives.
std::atomic<int> g_writeEnd = -1;
// Whether the event loop runs, which then reads the pipe.
std::atomic<bool> g_inEventLoop = false;
// The number of Holds alive, and the signal held by them (0 for none).
std::atomic<int> g_holds = 0;
std::atomic<int> g_heldSignal = 0;
// The first signal of the run (0 for none): whatever signal ends the process,
// the status names this one.
std::atomic<int> g_firstSignal = 0;
// The number of saves being written, and whether the process is to end as
// soon as the last of them is over.
std::atomic<int> g_writes = 0;
std::atomic<bool> g_endAfterWrite = false;

int signalStatus()
{
    return kSignalStatusBase + g_firstSignal;
}

extern "C" void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    int none = 0;
    const bool first = g_firstSignal.compare_exchange_strong(none, signalNumber);
    if (first && g_inEventLoop) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request to quit; losing this one changes nothing.
        [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    } else if (first && g_holds > 0) {
        // Held until the last Hold goes; that Hold may have gone meanwhile.
        g_heldSignal = signalNumber;
        if (g_holds == 0)
            ::_exit(signalStatus());
    } else {
        // A second signal, or one that nothing waits for: the process ends at
        // once, whatever its main thread is doing (it may be blocked for ever
        // in a call to a hung X server), but never in the middle of a save:
        // then right after it. The save that ends may have checked already.
        g_endAfterWrite = true;
        if (g_writes == 0)
            ::_exit(signalStatus());
    }
    errno = savedErrno;
}

// Empties the pipe; the number of the last signal in it, 0 for none.
int lastSignalIn(int readEnd)
{
    unsigned char number = 0;
    int last = 0;
    while (::read(readEnd, &number, 1) == 1)
        last = number;
    return last;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kQuitSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

QuitOnSignals::QuitOnSignals()
{
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe = {-1, -1};
        return;
    }
    g_writeEnd = m_pipe[1];
    g_heldSignal = 0;
    g_firstSignal = 0;
    g_endAfterWrite = false;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readSignals(); });
    setHandler(onQuitSignal);
}

QuitOnSignals::~QuitOnSignals()
{
    m_afterLoop.reset(); // ends the process when a signal came after the loop
    if (m_notifier == nullptr)
        return;
    setHandler(SIG_DFL);
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

int QuitOnSignals::exec()
{
    g_inEventLoop = true;
    const int status = QCoreApplication::exec();
    m_afterLoop.emplace();
    g_inEventLoop = false;
    // A signal that came while the loop was ending still counts.
    if (status == 0 && m_notifier != nullptr) {
        if (const int last = lastSignalIn(m_pipe[0]); last != 0)
            return kSignalStatusBase + last;
    }
    return status;
}

QuitOnSignals::Hold::Hold()
{
    g_holds.fetch_add(1);
}

QuitOnSignals::Hold::~Hold()
{
    if (g_holds.fetch_sub(1) == 1 && g_heldSignal != 0)
        ::_exit(signalStatus());
}

QuitOnSignals::Write::Write()
{
    g_writes.fetch_add(1);
}

QuitOnSignals::Write::~Write()
{
    if (g_writes.fetch_sub(1) == 1 && g_endAfterWrite)
        ::_exit(signalStatus());
}

void QuitOnSignals::readSignals()
{
    const int last = lastSignalIn(m_pipe[0]);
    // exit() rather than quit(): quit() first asks every window to close, and the
    // main window refuses while it counts; a session ending does not wait for that.
    // exit() also leaves a modal notice's or dialog's own loop.
    if (last != 0)
        QCoreApplication::exit(kSignalStatusBase + last);
}

} // namespace sorvo::app

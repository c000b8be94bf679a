#include "app/core/QuitOnSignals.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sorvo::app {

namespace {

// The signals handled. A quit on one ends with 128 + the signal's number, as a
// shell reports a program that a signal ended.
constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, for the handler: only async-signal-safe calls there.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to quit; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    errno = savedErrno;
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
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readSignals(); });
    setHandler(onQuitSignal);
}

QuitOnSignals::~QuitOnSignals()
{
    if (m_notifier == nullptr)
        return;
    setHandler(SIG_DFL);
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void QuitOnSignals::readSignals()
{
    unsigned char number = 0;
    int last = 0;
    while (::read(m_pipe[0], &number, 1) == 1)
        last = number;
    // exit() rather than quit(): quit() first asks every window to close, and the
    // main window refuses while it counts; a session ending does not wait for that.
    // exit() also leaves a modal notice's or dialog's own loop.
    if (last != 0)
        QCoreApplication::exit(128 + last);
}

} // namespace sorvo::app
